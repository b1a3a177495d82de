#include "player/player.h"

player::~player() {}
