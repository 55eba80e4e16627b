/*
 * Holds the screen steps of the field dialog as one constant table, built on the first call of
 * FieldPages. Pages 30 and 37 begin by clearing the screen; pages 31 to 36 change only some rows
 * and rely on the form and the prompt still standing from the pages before. The lookup in
 * walkthrough_pages.cpp finds an entry by its page number, and DrawPageSteps runs its steps in the
 * order listed. A step moved or dropped can therefore also change how later pages look, up to the
 * next one that clears the screen.
 */
#include "tutor/walkthrough_fields.h"

#include <string_view>

#include "ui/cp437_literal.h"

namespace tutor::walkthrough {

namespace {

using ui::operator""_cp437;

// The first field's indicator.
constexpr std::string_view NameIndicator = "◄"_cp437;     // while the field name is asked
// Both indicators are written at row 5, column 14, the first cell of the First Name field: its
// line starts at column 2, and the label with its blank takes 12 characters. Each must stay a
// single code page 437 character, so that one exactly replaces the other.
constexpr std::string_view PictureIndicator = "►"_cp437;  // while the picture clause is asked

}  // namespace

// The table lives until the program ends. The page lookup hands out pointers to its entries, so
// they must stay in place after the call.
const std::vector<WalkthroughPageSteps>& FieldPages() {
  // Each entry is the page number, part (a) and part (b); empty braces for part (b) mean a page of
  // one part. The widths on rows 16 to 19 must cover what the page before left there: width 69 at
  // column 10 reaches column 78. On page 31 the 20 blanks on row 22 cover columns 15 to 34, where
  // page 32 types the field name and page 33 writes "Picture"; the 15 blanks on page 33 cover
  // columns 35 to 49, where page 34 types its clause.
  static const std::vector<WalkthroughPageSteps> Pages = {
      {30,
       {
           ClearTheScreen(),
           Write(1, 1, "┌─────────────────────────────────────────────────────────────────────────────┐"_cp437),
           Write(2, 1, "│            C L I E N T -- N A M E S -- AND -- A D D E R E S S E S           │"_cp437),
           Write(3, 1, "└─────────────────────────────────────────────────────────────────────────────┘"_cp437),
           Write(5, 2, "First Name: ◄______________  Last Name: ____________________"_cp437),
           Write(7, 5, "Company: ______________________________"),
           Write(9, 6, "Street: _________________________  _________________________"),
           Write(11, 8, "City: _________________________  State: __  Zip Code: __________"),
           Write(13, 3, "Telephone:  Home: ____________  Work: ____________"),
           Write(22, 1, "Field name 1:"),
       },
       {
           WritePadded(16, 10, "At the bottom of the screen, you will see the prompt for the field", 67),
           WritePadded(17, 10, "name.  There will be a indicator in the field you are to name.  The", 68),
           WritePadded(18, 10, "indicator will be pointing to left. Enter the name of the field in", 69),
           WritePadded(19, 10, "in your database that you want to GET here.", 69),
       }},
      {31,
       {
           WriteBlanks(24, 27, 39),
           Write(5, 14, NameIndicator),
           WriteBlanks(22, 15, 20),
           WritePadded(16, 10, "You must enter a valid field name here.  It must follow the naming", 68),
           WritePadded(17, 10, "conventions of the Dbase language. It must exist in your database", 69),
           WritePadded(18, 10, "The only checking done is to prevent you from using the same field", 69),
           WritePadded(19, 10, "name twice.", 69),
       },
       {}},
      {32,
       {
           WriteBlanks(16, 1, 79),
           WriteBlanks(17, 1, 79),
           WriteBlanks(18, 1, 79),
           WriteBlanks(19, 1, 79),
           Type(22, 15, "FIRSTNAME"),
       },
       {}},
      {33,
       {
           WriteBlanks(22, 35, 15),
           Write(22, 27, "Picture"),
           Write(5, 14, PictureIndicator),
           WritePadded(16, 10, "As you can see the indicator now faces to the right, this lets you", 69),
           WritePadded(17, 10, "know G E N  F O R M is ready for your picture clause. You may enter", 69),
           WritePadded(18, 10, "a valid picture clause here.  It must follow the conventions of the", 70),
           WritePadded(19, 10, "Dbase language.", 70),
       },
       {}},
      {34,
       {
           Type(22, 35, "!XXXXXXXXXXXXXX"),
           WritePadded(16, 10, "We use the ! so that the first letter of this field, FIRSTNAME is", 69),
           WritePadded(17, 10, "always capitalized.  The X is used to accept any other character", 69),
           WritePadded(18, 10, "for input.  The picture clause must be as long as your field length.", 69),
           WritePadded(19, 10, "G E N  F O R M will not allow it to be any longer.", 69),
       },
       {}},
      {35,
       {
           WritePadded(16, 10, "If the picture clause that you want to use for a field is longer", 68),
           WritePadded(17, 10, "than the picture clause window,  the window will scroll. Remember", 68),
           WritePadded(18, 10, "if you enter a picture clause shorter than your field length, you", 68),
           WritePadded(19, 10, "will only be able to enter that many characters.", 68),
       },
       {}},
      {36,
       {
           WritePadded(16, 10, "Continue to do this for each field in your database.  Fieldname", 68),
           WritePadded(17, 10, "then the Picture clause.  You do not have to use a picture clause.", 68),
           WritePadded(18, 10, "You may use the @D for date type fields.", 68),
           WriteBlanks(19, 10, 68),
       },
       {}},
      {37,
       {
           ClearTheScreen(),
           Write(1, 9, "After you have entered you field names and picture clauses,"),
           Write(2, 9, "you will see them displayed on the screen."),
           Write(4, 9, "FIELD NAME   LN  PICTURE"),
           Write(5, 9, "FIRSTNAME    15  !XXXXXXXXXXXXXX"),
           Write(6, 9, "LASTNAME     20  !XXXXXXXXXXXXXXXXXXX"),
           Write(7, 9, "STREET1      25"),
           Write(8, 9, "STREET2      25"),
           Write(9, 9, "CITY         25  !XXXXXXXXXXXXXXXXXXXXXXXX"),
           Write(10, 9, "STATE         2  !!"),
           Write(11, 9, "ZIPCODE      10  99999XXXXX"),
           Write(12, 9, "HOME         12  999-XX9-9999"),
           Write(13, 9, "WORK         12  999-XX9-9999"),
           Write(15, 9, "Notice that we did not use a picture clause for each field."),
           Write(17, 9, "After you validate that they are correct. G E N  F O R M will"),
           Write(18, 9, "go to work and you will see..."),
       },
       {}},
  };
  return Pages;
}

}  // namespace tutor::walkthrough
