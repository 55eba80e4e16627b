// The tutor's pages, in the order they are shown. Each page writes in the
// plain colour, light grey on black; cells it does not write keep what the
// page before left. The explanation pages and the sample screens clear the
// screen first; the walk-through pages (12 to 27 and 30 to 36) blank only the
// places they need and add to the screen, so that going forward builds the
// imitation work screen and field dialog, and going back re-runs a page over
// what is there. Going back never undoes what a page wrote, except where the
// back target redraws or clears it.
#include <array>
#include <string_view>

#include "tutor/pages.h"
#include "ui/cp437_literal.h"

namespace tutor {

namespace {

using ui::operator""_cp437;

// Second member of a Back entry, named so that {11, PartB} reads as page 11 entered after its
// SecondPartBegins marker. The pages with a marker are 10, 11, 14 and 30, and the entries using
// the flag point only at those; a target without a marker would run whole. Page 12 uses it so that
// G shows the note of page 11 without replaying the opening screens. Page 31 uses it so that G
// rewrites rows 16 to 19 of page 30 and leaves the drawn dialog standing. When a marker is
// removed, the entries that aim at it need another look.
constexpr bool PartB = true;
// Stands in the Back member of pages 1 and 38, where going back has no meaning, and holds nothing
// but the defaults of PageEntry. ChooseNextMove does not reach it: on page 1 the test Page >
// FirstPage fails, so G goes on to page 2, and on page 38 the program ends before G is looked at.
// FindBackTarget makes no such check and would return this entry as if it were a real target, so a
// direct caller must keep to pages 2 to 37.
constexpr PageEntry NoBack{};

// The indicator in the first field of the field dialog.
constexpr std::string_view NameIndicator = "◄"_cp437;     // while the field name is asked
// Both indicators are a single code page 437 character written to the same cell, row 5, column 14,
// so each replaces the other and no blanking is needed. Page 30 draws the left arrow as part of
// its row: the text starts at column 2 and "First Name: " takes 12 cells, which puts the arrow at
// column 14. Page 33 turns it to the right. G on page 33 leads to page 31, which writes the left
// arrow again; without that write the picture arrow would stay beside the field-name question.
// Moving the field means changing the row text and both writes together.
constexpr std::string_view PictureIndicator = "►"_cp437;  // while the picture clause is asked

// clang-format off
const std::array<Page, LastPage>& Pages() {
  // Position is identity: the entry for page 12 is element 11, and the numbers in the comments are
  // not checked. Inserting a page shifts the later ones, so LastPage and the Back numbers that
  // point past the insertion must change with it. One entry too many fails to compile, but one too
  // few leaves an empty last page. Columns are also tied across pages: page 12 pads "Your Name" to
  // 10 cells from column 1, so page 13 types the answer from column 11. The table is built once,
  // on the first call, which avoids depending on initialization order between source files.
  static const std::array<Page, LastPage> Table = {{
      // 1: welcome and what to prepare; G is not offered.
      {.Back = NoBack,
       .Steps = {
           ClearTheScreen(),
           Write(2, 10, "Welcome to G E N  F O R M   T U T O R.  This program will"),
           Write(3, 10, "walk you through the steps neccessary to use G E N  F O R M."),
           Write(5, 10, "Before you run G E N  F O R M, you must first use DBXL to"),
           Write(6, 10, "create the following:"),
           Write(8, 11, "The Datebase (DBF file) you want to use."),
           Write(10, 11, "The  Report Form (FRM file) and the Label Form (LBL file)"),
           Write(11, 11, "that you will use with the Database."),
           Write(13, 10, "After you have completed this, use your wordprocessor to"),
           Write(14, 10, "\"paint\" you data input screen."),
           Write(16, 10, "Let's look at some typical \"painted\" data entry screens."),
       }},
      // 2: a sample screen with a single-line frame and grid.
      {.Back = {1},
       .Steps = {
           ClearTheScreen(),
           Write(1, 1, "┌─────────────────────────────────────────────────────────────────────────────┐"_cp437),
           Write(2, 1, "│                           R E E L   M O N I T O R                           │"_cp437),
           Write(3, 1, "└─────────────────────────────────────────────────────────────────────────────┘"_cp437),
           Write(7, 1, "┌─────────────────────────────────────────────────────────────────────────────┐"_cp437),
           Write(8, 1, "│SEQUENCE NUM: ________ DATE OR: ________ DATE SHP: ________ DATE RET:________│"_cp437),
           Write(9, 1, "├─────────────────────────────────────┬───────────────────────────────────────┤"_cp437),
           Write(10, 1, "│CLIENT: _________________________    │ CARRIER: ____________________         │"_cp437),
           Write(11, 1, "│ADDRESS:_________________________    │   TAG #: __________                   │"_cp437),
           Write(12, 1, "│        _________________________    │ SHP CST: ______                       │"_cp437),
           Write(13, 1, "│ C-S-Z:__________________  __  _____ ├───────────────────────────────────────┤"_cp437),
           Write(14, 1, "│ PHONE: ____________                 │ FEE FOR USE: _______                  │"_cp437),
           Write(15, 1, "└─────────────────────────────────────┴───────────────────────────────────────┘"_cp437),
       }},
      // 3: a sample screen with double and single frames and a score table.
      {.Back = {2},
       .Steps = {
           ClearTheScreen(),
           Write(1, 1, "┌─────────────────────────────────────────────────────────────────────────────┐"_cp437),
           Write(2, 1, "│                                  LaneLedger                                 │"_cp437),
           Write(3, 1, "└─────────────────────────────────────────────────────────────────────────────┘"_cp437),
           Write(4, 7, "╔══════════════════════════════════════════════════════════════════╗"_cp437),
           Write(5, 7, "║First Name: _______________  Last Name: _________________________ ║"_cp437),
           Write(6, 7, "║                                                                  ║"_cp437),
           Write(7, 7, "║Team Name: ________________  Telephone: __________________________║"_cp437),
           Write(8, 7, "╚══════════════════════════════════════════════════════════════════╝"_cp437),
           Write(11, 31, "┌──────────────────┐"_cp437),
           Write(12, 31, "│Member Number: ___│"_cp437),
           Write(13, 31, "└──────────────────┘"_cp437),
           Write(15, 1, "┌────────┬───────────────┬────────┬────────┬────────┬──────────┬──────────────┐"_cp437),
           Write(16, 1, "│        │               │        │        │        │          │  Total Pins  │"_cp437),
           Write(17, 1, "│Date:   │ Num. of Games │ Game 1 │ Game 2 │ Game 3 │ Wk. Avg. │ Wk.  To Date │"_cp437),
           Write(18, 1, "├────────┼───────────────┼────────┼────────┼────────┼──────────┼─────┬────────┤"_cp437),
           Write(19, 1, "│________│       _       │  ___   │  ___   │  ___   │   ___    │____ │ ______ │"_cp437),
           Write(20, 1, "└────────┴───────────────┴────────┴────────┴────────┴──────────┴─────┴────────┘"_cp437),
       }},
      // 4: a sample screen with a double frame and a function-key legend.
      {.Back = {3},
       .Steps = {
           ClearTheScreen(),
           Write(1, 1, "┌─────────────────────────────────────────────────────────────────────────────┐"_cp437),
           Write(2, 1, "│ P H O T O / N E G   A R C H I V E   C A T A L O G I N G   M O D U L E  V2.1 │"_cp437),
           Write(3, 1, "└─────────────────────────────────────────────────────────────────────────────┘"_cp437),
           Write(4, 7, "The line drawing characters can be used to perk up your entry screen."),
           Write(5, 8, "╔════════════════════════════════════════════════════════════════╗"_cp437),
           Write(6, 8, "║SEQUENCE NUMBER: ________                         DATE: ________║"_cp437),
           Write(7, 8, "╟────────────────────────────────────────────────────────────────╢"_cp437),
           Write(8, 8, "║FORMAT: ______________           PAGE: _____           FRAME: __║"_cp437),
           Write(9, 8, "╟────────────────────────────────────────────────────────────────╢"_cp437),
           Write(10, 8, "║KEY 1: ____________    KEY 2: ____________   KEY 3: ____________║"_cp437),
           Write(11, 8, "╟────────────────────────────────────────────────────────────────╢"_cp437),
           Write(12, 8, "║TITLE: ____________________________    FILM TYPE: ______________║"_cp437),
           Write(13, 8, "╟────────────────────────────────────────────────────────────────╢"_cp437),
           Write(14, 8, "║DESCRIPTION: __________________________________________________ ║"_cp437),
           Write(15, 8, "╚════════════════════════════════════════════════════════════════╝"_cp437),
           Write(17, 20, "┌────────────────────┬──────────────────┐"_cp437),
           Write(18, 20, "│F2 = 35MM SLIDE     │F5 = 120 SLIDE    │"_cp437),
           Write(19, 20, "│F3 = 35MM B&W NEG.  │F6 = 120 B&W NEG. │"_cp437),
           Write(20, 20, "│F4 = 35MM COL. NEG. │F7 = 120 COL. NEG.│"_cp437),
           Write(21, 20, "└────────────────────┴──────────────────┘"_cp437),
       }},
      // 5: a sample screen without line drawing.
      {.Back = {4},
       .Steps = {
           ClearTheScreen(),
           Write(2, 12, "C L I E N T -- N A M E S -- A N D -- A D D E R E S S E S"),
           Write(4, 2, "First Name: _______________  Last Name: ____________________"),
           Write(6, 5, "Company: ______________________________"),
           Write(8, 6, "Street: _________________________  _________________________"),
           Write(10, 8, "City: _________________________  State: __  Zip Code: __________"),
           Write(12, 3, "Telephone:  Home: ____________  Work: ____________"),
           Write(16, 10, "Or you may choose not to use the line drawing characters."),
           Write(17, 10, "The design of your data entry screen is up to you!"),
           Write(19, 10, "G E N  F O R M  dosen't worry about such things."),
       }},
      // 6: underscores mark the fields.
      {.Back = {5},
       .Steps = {
           ClearTheScreen(),
           Write(4, 10, "You have probably noticed that in all of the previous"),
           Write(5, 10, "examples of data entry screens, each field prompt was"),
           Write(6, 10, "followed by a series of underscore characters."),
           Write(8, 22, "EXAMPLE - FIRST NAME : _______________"),
           Write(10, 40, "OR"),
           Write(12, 35, "FIRST NAME:"),
           Write(13, 35, "___________"),
           Write(15, 10, "When you are painting your data entry screen you may use"),
           Write(16, 10, "almost any character for the background text. THE UNDERSCORE"),
           Write(17, 10, "CHARACTER MAY ONLY BE USED TO PAINT YOUR FIELD LOCATIONS."),
           Write(19, 10, "Then UNDERSCORE is the only character that can be used for"),
           Write(20, 10, "FIELD PAINTING. The UNDERSCORE CANNOT be used for background"),
           Write(21, 10, "text."),
       }},
      // 7: one underscore for each character.
      {.Back = {6},
       .Steps = {
           ClearTheScreen(),
           Write(4, 10, "So that G E N  F O R M will know where you want your input to"),
           Write(5, 10, "be, you must represent your input with the UNDERSCORE"),
           Write(6, 10, "character."),
           Write(8, 10, "If you have a field that is 10 characters long it would be"),
           Write(9, 10, "represented as: __________"),
           Write(11, 10, "If you had a field that was 20 characters long it would be"),
           Write(12, 10, "represented as: ____________________"),
           Write(14, 10, "It makes no difference as to whether the field is a numeric"),
           Write(15, 10, "field, character field, date field or logical field.  The"),
           Write(16, 10, "UNDERSCORE is used for all."),
       }},
      // 8: what the generator will not do yet.
      {.Back = {7},
       .Steps = {
           ClearTheScreen(),
           Write(4, 10, "G E N  F O R M  V1.0   will only allow 10 data entry fields"),
           Write(5, 10, "and the index file to be on one character type field."),
           Write(7, 10, "Your data entry screen may be up to 24 lines long, and each"),
           Write(8, 10, "run of underscores on it counts as one field.  A field must"),
           Write(9, 10, "fit on one line of the screen."),
           Write(11, 10, "Field names may be up to 10 characters long.  If you paint"),
           Write(12, 10, "more than 10 fields, only the first 10 can be filled in"),
           Write(13, 10, "with the programs that G E N  F O R M writes for you."),
           Write(16, 10, "At present G E N  F O R M will not work with MEMO fields.  If"),
           Write(17, 10, "the response to G E N  F O R M is good, every effort will be"),
           Write(18, 10, "made to accept memo fields in a future release."),
       }},
      // 9: running the generator.
      {.Back = {8},
       .Steps = {
           ClearTheScreen(),
           Write(3, 10, "After you have created your DBF, FRM, LBL files, and painted"),
           Write(4, 10, "your data entry screen -"),
           Write(8, 27, "RUN G E N  F O R M."),
           Write(10, 13, "G E N  F O R M should be placed in its own directory."),
           Write(12, 11, "Start G E N  F O R M by entering GENFORM at the dos prompt."),
       }},
      // 10: the generator started at the DOS prompt; part (b), the note on the opening screens.
      {.Back = {9},
       .Steps = {
           ClearTheScreen(),
           Write(24, 1, "C:\\GENFORM>"),
           Type(24, 12, "GENFORM"),
           Wait(0.5),
           SecondPartBegins(),
           ClearTheScreen(),
           Write(6, 10, "When G E N  F O R M starts you will be greeted with the"),
           Write(7, 10, "opening screens.  These screens are time delayed.  Do not"),
           Write(8, 10, "press any keys until you are presented with the input screen."),
           Write(10, 10, "Let's look at the opening screens now."),
       }},
      // 11: the opening screens replayed; part (b), the note on the work screen.
      {.Back = {10, PartB},
       .Steps = {
           ReplayOpeningScreens(),
           SecondPartBegins(),
           ClearTheScreen(),
           Write(6, 10, "After the opening screens you will see the work screen."),
           Write(8, 10, "This is where you will answer the questions that are"),
           Write(9, 10, "neccessary for G E N  F O R M to do its job."),
           Write(11, 10, "Let's look at the work screen now."),
       }},
      // 12: the imitation work screen: heading and the author's name.
      {.Back = {11, PartB},
       .Steps = {
           ClearTheScreen(),
           Write(1, 33, "G E N  F O R M"),
           Write(3, 18, "A SYSTEM GENERATOR FOR dbXL AND QUICKSILVER"),
           WritePadded(5, 1, "Your Name", 10),
           Write(10, 1, "The name entered here will be used for the copyright notice for the"),
           Write(11, 1, "application that you and G E N  F O R M are about to create."),
       }},
      // 13: the typed name.
      {.Back = {12},
       .Steps = {
           WriteBlanks(10, 1, 67),
           WriteBlanks(11, 1, 60),
           WriteBlanks(22, 1, 75),
           Type(5, 11, "Sample Maker"),
       }},
      // 14: part (a) blanks rows 22, 9 and 7; part (b), the screen-file question.
      {.Back = {12},
       .Steps = {
           WriteBlanks(22, 1, 75),
           WriteBlanks(9, 1, 50),
           WriteBlanks(7, 36, 13),
           SecondPartBegins(),
           WritePadded(7, 1, "Screen File Name - with extension", 34),
           Write(11, 1, "Next you will enter the name of your screen file with extension. This"),
           Write(12, 1, "is the data entry screen that you \" painted \" with your wordprocessor."),
           Write(13, 1, "If you enter an invalid file name, G E N  F O R M will return you to"),
           Write(14, 1, "to the DOS prompt.  Check your file name and restart G E N  F O R M"),
       }},
      // 15: the typed screen-file name.
      // Going back blanks the typed name on row 7 before the question is asked again.
      {.Back = {14, PartB, 7, 1, 75},
       .Steps = {
           WriteBlanks(11, 1, 78),
           WriteBlanks(12, 1, 78),
           WriteBlanks(13, 1, 78),
           WriteBlanks(14, 1, 78),
           WriteBlanks(22, 1, 78),
           WriteBlanks(9, 1, 50),
           Type(7, 36, "CLIENTS.ASC "),
           Write(11, 1, "The data entry screen that you painted with your wordprocessor must"),
           Write(12, 1, "be saved as an ASCII file.  It must be saved to the directory where"),
           Write(13, 1, "you are using G E N F O R M.  If G E N  F O R M  does not find the"),
           Write(14, 1, "data entry file you will be returned to the DOS prompt."),
       }},
      // 16: the database question.
      {.Back = {14, PartB},
       .Steps = {
           WriteBlanks(11, 1, 78),
           WriteBlanks(12, 1, 78),
           WriteBlanks(13, 1, 78),
           WriteBlanks(14, 1, 78),
           WriteBlanks(15, 1, 78),
           WriteBlanks(16, 1, 78),
           WriteBlanks(17, 1, 78),
           WriteBlanks(18, 1, 78),
           WriteBlanks(19, 1, 78),
           WriteBlanks(20, 1, 78),
           Write(9, 1, "Database to use - without extension"),
           WriteBlanks(9, 37, 18),
           Write(11, 1, "Enter the name of the database that you want to use with the system."),
           WritePadded(12, 1, "It is not neccessary for this file to be in the same directory as", 67),
           Write(13, 1, "G E N F O R M.  DO NOT ENTER A DIRECTORY NAME only the database name"),
           WritePadded(14, 1, "without the extension.", 69),
       }},
      // 17: the typed database name.
      {.Back = {16},
       .Steps = {
           WriteBlanks(11, 1, 78),
           WriteBlanks(12, 1, 78),
           WriteBlanks(13, 1, 78),
           WriteBlanks(14, 1, 78),
           Type(9, 37, "CLIENTS"),
       }},
      // 18: the report-form question.
      {.Back = {16},
       .Steps = {
           WriteBlanks(11, 31, 13),
           WriteBlanks(13, 1, 50),
           Write(11, 1, "Report Form - with extension"),
           WriteBlanks(17, 1, 78),
           WriteBlanks(18, 1, 78),
           Write(13, 1, "Enter the name of the report form that you want to use with the system."),
           WritePadded(14, 1, "It is not neccessary for this file to be in the same directory as", 67),
           Write(15, 1, "G E N F O R M.  DO NOT ENTER A DIRECTORY NAME only the report form name"),
           WritePadded(16, 1, "with the extension.", 66),
       }},
      // 19: the typed report-form name.
      {.Back = {18},
       .Steps = {
           WriteBlanks(13, 1, 78),
           WriteBlanks(14, 1, 78),
           WriteBlanks(15, 1, 78),
           WriteBlanks(16, 1, 78),
           Type(11, 31, "CLIENTS.FRM"),
       }},
      // 20: the label-form question.
      {.Back = {18},
       .Steps = {
           Write(13, 1, "Label Form - with extension"),
           WriteBlanks(13, 30, 13),
           Write(15, 1, "Enter the name of the label form that you want to use with the system."),
           WritePadded(16, 1, "It is not neccessary for this file to be in the same directory as", 67),
           Write(17, 1, "G E N F O R M.  DO NOT ENTER A DIRECTORY NAME only the label form name"),
           WritePadded(18, 1, "with the extension.", 66),
       }},
      // 21: the typed label-form name.
      {.Back = {20},
       .Steps = {
           WriteBlanks(15, 1, 78),
           WriteBlanks(16, 1, 78),
           WriteBlanks(17, 1, 78),
           WriteBlanks(18, 1, 78),
           Type(13, 31, "CLIENTS.LBL"),
       }},
      // 22: the index question.
      {.Back = {20},
       .Steps = {
           Write(15, 1, "Index on"),
           WriteBlanks(15, 10, 15),
           WriteBlanks(19, 1, 78),
           WriteBlanks(20, 1, 78),
           Write(17, 1, "Enter the name of the field that you want to index the database on."),
           WritePadded(18, 1, "In Version 1.0, this must be a character field.", 67),
       }},
      // 23: the typed index field.
      {.Back = {22},
       .Steps = {
           WriteBlanks(17, 1, 78),
           WriteBlanks(18, 1, 78),
           Type(15, 10, "LASTNAME"),
           WriteBlanks(22, 1, 77),
       }},
      // 24: the search-prompt question.
      {.Back = {22},
       .Steps = {
           WriteBlanks(21, 1, 78),
           Write(17, 1, "Prompt for search"),
           WriteBlanks(17, 19, 60),
           Write(19, 1, "We have elected to index on the lastname field.  If we were looking"),
           Write(20, 1, "for a record, we need something to point us in the right direction."),
       }},
      // 25: the typed search prompt.
      {.Back = {24},
       .Steps = {
           WriteBlanks(19, 1, 78),
           WriteBlanks(20, 1, 78),
           Type(17, 19, "ENTER THE LAST NAME OF THE CLIENT YOU ARE LOOKING FOR"),
       }},
      // 26: the system-title question.
      {.Back = {24},
       .Steps = {
           Write(19, 1, "System Title"),
           WriteBlanks(19, 14, 60),
           Write(21, 1, "Let's give our system a name, up to 60 characters long."),
       }},
      // 27: the typed system title.
      {.Back = {26},
       .Steps = {
           WriteBlanks(21, 1, 78),
           Type(19, 14, "C L I E N T   N A M E S"),
       }},
      // 28: congratulations and advice.
      {.Back = {12},
       .Steps = {
           ClearTheScreen(),
           Write(2, 9, "CONGRATULATIONS ... You have just covered the hardest part of"),
           Write(3, 9, "G E N  F O R M."),
           Write(5, 9, "The most important part of completing the work screen is"),
           Write(6, 9, "accuracy.  G E N  F O R M only knows what you tell it."),
           Write(8, 9, "If you give it a bad database name, report form name, label"),
           Write(9, 9, "form name or index field name, the application it generates"),
           Write(10, 9, "will not work properly."),
           Write(12, 9, "When you complete the work screen, you will be asked to"),
           Write(13, 9, "verify that the information is correct.  If you asnwer no(N)"),
           Write(14, 9, "you will be able to correct your mistakes."),
           Write(16, 9, "When you are creating your files with DBXL, write down the"),
           Write(17, 9, "names that you use.  Print the screen that contains the"),
           Write(18, 9, "structure of your data file.  These will serve as a reference"),
           Write(19, 9, "when you are using G E N  F O R M."),
           Write(21, 9, "It's Time to move on..."),
       }},
      // 29: introduction to the field definitions.
      {.Back = {28},
       .Steps = {
           ClearTheScreen(),
           Write(3, 9, "After you have answered the questions on the work screen and"),
           Write(4, 9, "validated that they are correct, the screen will clear and"),
           Write(5, 9, "you will see your data entry screen."),
           Write(7, 9, "This is where you tell G E N  F O R M what field that you"),
           Write(8, 9, "want to use and where you want to input the information."),
           Write(10, 9, "You actualy only have to tell G E N  F O R M what the field"),
           Write(11, 9, "names are and if you want to use a picture statement.  G E N"),
           Write(12, 9, "F O R M will locate the field placement character, the"),
           Write(13, 9, "underscore, and ask you for the field name and the picture"),
           Write(14, 9, "clause."),
           Write(16, 9, "Let's take a look."),
       }},
      // 30: the field-naming screen; part (b), its explanation in rows 16 to 19.
      {.Back = {29},
       .Steps = {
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
           SecondPartBegins(),
           WritePadded(16, 10, "At the bottom of the screen, you will see the prompt for the field", 67),
           WritePadded(17, 10, "name.  There will be a indicator in the field you are to name.  The", 68),
           WritePadded(18, 10, "indicator will be pointing to left. Enter the name of the field in", 69),
           WritePadded(19, 10, "in your database that you want to GET here.", 69),
       }},
      // 31: the rules for field names.
      {.Back = {30, PartB},
       .Steps = {
           WriteBlanks(24, 27, 39),
           Write(5, 14, NameIndicator),
           WriteBlanks(22, 15, 20),
           WritePadded(16, 10, "You must enter a valid field name here.  It must follow the naming", 68),
           WritePadded(17, 10, "conventions of the Dbase language. It must exist in your database", 69),
           WritePadded(18, 10, "The only checking done is to prevent you from using the same field", 69),
           WritePadded(19, 10, "name twice.", 69),
       }},
      // 32: the typed field name.
      {.Back = {31},
       .Steps = {
           WriteBlanks(16, 1, 79),
           WriteBlanks(17, 1, 79),
           WriteBlanks(18, 1, 79),
           WriteBlanks(19, 1, 79),
           Type(22, 15, "FIRSTNAME"),
       }},
      // 33: the picture question.
      {.Back = {31},
       .Steps = {
           WriteBlanks(22, 35, 15),
           Write(22, 27, "Picture"),
           Write(5, 14, PictureIndicator),
           WritePadded(16, 10, "As you can see the indicator now faces to the right, this lets you", 69),
           WritePadded(17, 10, "know G E N  F O R M is ready for your picture clause. You may enter", 69),
           WritePadded(18, 10, "a valid picture clause here.  It must follow the conventions of the", 70),
           WritePadded(19, 10, "Dbase language.", 70),
       }},
      // 34: the typed picture clause and its meaning.
      {.Back = {33},
       .Steps = {
           Type(22, 35, "!XXXXXXXXXXXXXX"),
           WritePadded(16, 10, "We use the ! so that the first letter of this field, FIRSTNAME is", 69),
           WritePadded(17, 10, "always capitalized.  The X is used to accept any other character", 69),
           WritePadded(18, 10, "for input.  The picture clause must be as long as your field length.", 69),
           WritePadded(19, 10, "G E N  F O R M will not allow it to be any longer.", 69),
       }},
      // 35: the scrolling picture window.
      {.Back = {33},
       .Steps = {
           WritePadded(16, 10, "If the picture clause that you want to use for a field is longer", 68),
           WritePadded(17, 10, "than the picture clause window,  the window will scroll. Remember", 68),
           WritePadded(18, 10, "if you enter a picture clause shorter than your field length, you", 68),
           WritePadded(19, 10, "will only be able to enter that many characters.", 68),
       }},
      // 36: the remaining fields.
      {.Back = {35},
       .Steps = {
           WritePadded(16, 10, "Continue to do this for each field in your database.  Fieldname", 68),
           WritePadded(17, 10, "then the Picture clause.  You do not have to use a picture clause.", 68),
           WritePadded(18, 10, "You may use the @D for date type fields.", 68),
           WriteBlanks(19, 10, 68),
       }},
      // 37: the table of defined fields.
      {.Back = {29},
       .Steps = {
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
       }},
      // 38: the build imitated with its progress lines and two times of day, and
      // the farewell; every answer ends the program.
      // The pauses stand in for the work of the six emitters, so the finish time
      // comes out nine seconds after the start time.
      {.Back = NoBack,
       .Steps = {
           ClearTheScreen(),
           WriteWithTime(1, 9, "G E N  F O R M    is now building your system. Start "),
           Write(2, 55, "Finish"),
           Write(5, 9, "Creating CLIEMENU.PRG"),
           Wait(2),
           Write(7, 9, "Creating CLIEADD.PRG"),
           Wait(1),
           Write(9, 9, "Creating CLIEEDIT.PRG"),
           Wait(2),
           Write(11, 9, "Creating CLIEVIEW.PRG"),
           Wait(1),
           Write(13, 9, "Creating CLIEDELT.PRG"),
           Wait(2),
           Write(15, 9, "Creating CLIEPRNT.PRG"),
           Wait(1),
           WriteTime(2, 62),
           Write(17, 10, "Copy these files to your DBXL or Quicksilver Directory and you"),
           Write(18, 10, "you are ready to start using your new system."),
           Write(20, 9, "Thank you for using G E N   F O R M TUTOR.  Please refer to the"),
           Write(21, 9, "the READ1ST.TXT. included on the disk before you run G E N  F O R M"),
       }},
  }};
  // The table is static, so this reference, and the one FindPage takes from it, stay valid while
  // the program runs and can be held without copying the steps. It is const because a page may be
  // shown many times and has to run the same way on each visit. FindPage subtracts FirstPage
  // before indexing: page 1 is element 0 and page 38 is element 37. Its at() throws
  // std::out_of_range for page 39, and also for page 0, whose index of -1 becomes a huge value
  // when converted to size_t.
  return Table;
}

}  // namespace

// clang-format on
const Page& FindPage(int Number) { return Pages().at(static_cast<size_t>(Number - FirstPage)); }

}  // namespace tutor
