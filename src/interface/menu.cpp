#include "interface/menu.h"

menu::~menu() {}
