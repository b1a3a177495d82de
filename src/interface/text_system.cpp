#include "interface/text_system.h"

text_system::~text_system() {}
