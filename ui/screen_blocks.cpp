#include "ui/screen_blocks.h"
