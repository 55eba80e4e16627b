// Rectangles of cells written straight into screen memory and read back,
// without moving the text cursor.
#pragma once

#include <string>

namespace ui {

// Where screen memory lies and whether writes wait for the retrace; follows
// from the display kind that DetectDisplay fixed at program start.
int VideoSegment();
bool SnowCheck();

void PutBlock(int Row, int Col, int Lines, int Width, const std::string& Characters, const std::string& Attributes);
void GetBlock(int Row, int Col, int Lines, int Width, std::string& Characters, std::string& Attributes);
// Direction 0 scrolls the window up one line, 1 down; the line that opens is
// blanked in Attribute.
void ScrollWindow(int Direction, int TopRow, int BottomRow, int LeftColumn, int RightColumn, int Attribute);

}  // namespace ui
