// The texts of the explanation pages, one row per written text, top to
// bottom in the order they are written. The pages are written in light grey
// on black; rows and columns not listed stay blank.
#include "tutor/explanation_texts.h"

#include "ui/cp437_literal.h"

namespace tutor {

using ui::operator""_cp437;

// Hands out one shared table, built on the first call and reused by later ones. Pages are found by
// the number stored in the entry, not by position: page 28 is the twelfth entry. A number without
// an entry, such as 12, is therefore no explanation page, and adding an entry is enough to make
// IsExplanationPage accept its number. Should a number occur twice, FindPage would stop at the
// first and the second would stay unseen.
const std::vector<ExplanationPageTexts>& ExplanationTexts() {
  // Each text is a row, a column and the characters, with the top left cell as 1, 1. Nothing wraps
  // or aligns the texts, so the rows of a frame must share a start column and a width. The grid on
  // page 3 has cells of 8, 15, 8, 8, 8, 10 and 14 plus 8 borders, 79 in all; from row 18 the last
  // cell splits into 5, a border and 8, again 14. Text inside a frame must be padded to the same
  // width, or the right border shifts. The lowest row used on any page is 21.
  static const std::vector<ExplanationPageTexts> Pages = {
      // Page 1: welcome and what to prepare.
      {1,
       {
           {2, 10, "Welcome to G E N  F O R M   T U T O R.  This program will"_cp437},
           {3, 10, "walk you through the steps neccessary to use G E N  F O R M."_cp437},
           {5, 10, "Before you run G E N  F O R M, you must first use DBXL to"_cp437},
           {6, 10, "create the following:"_cp437},
           {8, 11, "The Datebase (DBF file) you want to use."_cp437},
           {10, 11, "The  Report Form (FRM file) and the Label Form (LBL file)"_cp437},
           {11, 11, "that you will use with the Database."_cp437},
           {13, 10, "After you have completed this, use your wordprocessor to"_cp437},
           {14, 10, "\"paint\" you data input screen."_cp437},
           {16, 10, "Let's look at some typical \"painted\" data entry screens."_cp437},
       }},
      // Page 2: a sample screen with a single-line frame and grid.
      {2,
       {
           {1, 1, "┌─────────────────────────────────────────────────────────────────────────────┐"_cp437},
           {2, 1, "│                           R E E L   M O N I T O R                           │"_cp437},
           {3, 1, "└─────────────────────────────────────────────────────────────────────────────┘"_cp437},
           {7, 1, "┌─────────────────────────────────────────────────────────────────────────────┐"_cp437},
           {8, 1, "│SEQUENCE NUM: ________ DATE OR: ________ DATE SHP: ________ DATE RET:________│"_cp437},
           {9, 1, "├─────────────────────────────────────┬───────────────────────────────────────┤"_cp437},
           {10, 1, "│CLIENT: _________________________    │ CARRIER: ____________________         │"_cp437},
           {11, 1, "│ADDRESS:_________________________    │   TAG #: __________                   │"_cp437},
           {12, 1, "│        _________________________    │ SHP CST: ______                       │"_cp437},
           {13, 1, "│ C-S-Z:__________________  __  _____ ├───────────────────────────────────────┤"_cp437},
           {14, 1, "│ PHONE: ____________                 │ FEE FOR USE: _______                  │"_cp437},
           {15, 1, "└─────────────────────────────────────┴───────────────────────────────────────┘"_cp437},
       }},
      // Page 3: a sample screen with double and single frames and a score table.
      {3,
       {
           {1, 1, "┌─────────────────────────────────────────────────────────────────────────────┐"_cp437},
           {2, 1, "│                                  LaneLedger                                 │"_cp437},
           {3, 1, "└─────────────────────────────────────────────────────────────────────────────┘"_cp437},
           {4, 7, "╔══════════════════════════════════════════════════════════════════╗"_cp437},
           {5, 7, "║First Name: _______________  Last Name: _________________________ ║"_cp437},
           {6, 7, "║                                                                  ║"_cp437},
           {7, 7, "║Team Name: ________________  Telephone: __________________________║"_cp437},
           {8, 7, "╚══════════════════════════════════════════════════════════════════╝"_cp437},
           {11, 31, "┌──────────────────┐"_cp437},
           {12, 31, "│Member Number: ___│"_cp437},
           {13, 31, "└──────────────────┘"_cp437},
           {15, 1, "┌────────┬───────────────┬────────┬────────┬────────┬──────────┬──────────────┐"_cp437},
           {16, 1, "│        │               │        │        │        │          │  Total Pins  │"_cp437},
           {17, 1, "│Date:   │ Num. of Games │ Game 1 │ Game 2 │ Game 3 │ Wk. Avg. │ Wk.  To Date │"_cp437},
           {18, 1, "├────────┼───────────────┼────────┼────────┼────────┼──────────┼─────┬────────┤"_cp437},
           {19, 1, "│________│       _       │  ___   │  ___   │  ___   │   ___    │____ │ ______ │"_cp437},
           {20, 1, "└────────┴───────────────┴────────┴────────┴────────┴──────────┴─────┴────────┘"_cp437},
       }},
      // Page 4: a sample screen with a double frame and a function-key legend.
      {4,
       {
           {1, 1, "┌─────────────────────────────────────────────────────────────────────────────┐"_cp437},
           {2, 1, "│ P H O T O / N E G   A R C H I V E   C A T A L O G I N G   M O D U L E  V2.1 │"_cp437},
           {3, 1, "└─────────────────────────────────────────────────────────────────────────────┘"_cp437},
           {4, 7, "The line drawing characters can be used to perk up your entry screen."_cp437},
           {5, 8, "╔════════════════════════════════════════════════════════════════╗"_cp437},
           {6, 8, "║SEQUENCE NUMBER: ________                         DATE: ________║"_cp437},
           {7, 8, "╟────────────────────────────────────────────────────────────────╢"_cp437},
           {8, 8, "║FORMAT: ______________           PAGE: _____           FRAME: __║"_cp437},
           {9, 8, "╟────────────────────────────────────────────────────────────────╢"_cp437},
           {10, 8, "║KEY 1: ____________    KEY 2: ____________   KEY 3: ____________║"_cp437},
           {11, 8, "╟────────────────────────────────────────────────────────────────╢"_cp437},
           {12, 8, "║TITLE: ____________________________    FILM TYPE: ______________║"_cp437},
           {13, 8, "╟────────────────────────────────────────────────────────────────╢"_cp437},
           {14, 8, "║DESCRIPTION: __________________________________________________ ║"_cp437},
           {15, 8, "╚════════════════════════════════════════════════════════════════╝"_cp437},
           {17, 20, "┌────────────────────┬──────────────────┐"_cp437},
           {18, 20, "│F2 = 35MM SLIDE     │F5 = 120 SLIDE    │"_cp437},
           {19, 20, "│F3 = 35MM B&W NEG.  │F6 = 120 B&W NEG. │"_cp437},
           {20, 20, "│F4 = 35MM COL. NEG. │F7 = 120 COL. NEG.│"_cp437},
           {21, 20, "└────────────────────┴──────────────────┘"_cp437},
       }},
      // Page 5: a sample screen without line drawing.
      {5,
       {
           {2, 12, "C L I E N T -- N A M E S -- A N D -- A D D E R E S S E S"_cp437},
           {4, 2, "First Name: _______________  Last Name: ____________________"_cp437},
           {6, 5, "Company: ______________________________"_cp437},
           {8, 6, "Street: _________________________  _________________________"_cp437},
           {10, 8, "City: _________________________  State: __  Zip Code: __________"_cp437},
           {12, 3, "Telephone:  Home: ____________  Work: ____________"_cp437},
           {16, 10, "Or you may choose not to use the line drawing characters."_cp437},
           {17, 10, "The design of your data entry screen is up to you!"_cp437},
           {19, 10, "G E N  F O R M  dosen't worry about such things."_cp437},
       }},
      // Page 6: underscores mark the fields.
      {6,
       {
           {4, 10, "You have probably noticed that in all of the previous"_cp437},
           {5, 10, "examples of data entry screens, each field prompt was"_cp437},
           {6, 10, "followed by a series of underscore characters."_cp437},
           {8, 22, "EXAMPLE - FIRST NAME : _______________"_cp437},
           {10, 40, "OR"_cp437},
           {12, 35, "FIRST NAME:"_cp437},
           {13, 35, "___________"_cp437},
           {15, 10, "When you are painting your data entry screen you may use"_cp437},
           {16, 10, "almost any character for the background text. THE UNDERSCORE"_cp437},
           {17, 10, "CHARACTER MAY ONLY BE USED TO PAINT YOUR FIELD LOCATIONS."_cp437},
           {19, 10, "Then UNDERSCORE is the only character that can be used for"_cp437},
           {20, 10, "FIELD PAINTING. The UNDERSCORE CANNOT be used for background"_cp437},
           {21, 10, "text."_cp437},
       }},
      // Page 7: one underscore for each character.
      {7,
       {
           {4, 10, "So that G E N  F O R M will know where you want your input to"_cp437},
           {5, 10, "be, you must represent your input with the UNDERSCORE"_cp437},
           {6, 10, "character."_cp437},
           {8, 10, "If you have a field that is 10 characters long it would be"_cp437},
           {9, 10, "represented as: __________"_cp437},
           {11, 10, "If you had a field that was 20 characters long it would be"_cp437},
           {12, 10, "represented as: ____________________"_cp437},
           {14, 10, "It makes no difference as to whether the field is a numeric"_cp437},
           {15, 10, "field, character field, date field or logical field.  The"_cp437},
           {16, 10, "UNDERSCORE is used for all."_cp437},
       }},
      // Page 8: what the generator will not do yet.
      {8,
       {
           {4, 10, "G E N  F O R M  V1.0   will only allow 10 data entry fields"_cp437},
           {5, 10, "and the index file to be on one character type field."_cp437},
           {7, 10, "Your data entry screen may be up to 24 lines long, and each"_cp437},
           {8, 10, "run of underscores on it counts as one field.  A field must"_cp437},
           {9, 10, "fit on one line of the screen."_cp437},
           {11, 10, "Field names may be up to 10 characters long.  If you paint"_cp437},
           {12, 10, "more than 10 fields, only the first 10 can be filled in"_cp437},
           {13, 10, "with the programs that G E N  F O R M writes for you."_cp437},
           {16, 10, "At present G E N  F O R M will not work with MEMO fields.  If"_cp437},
           {17, 10, "the response to G E N  F O R M is good, every effort will be"_cp437},
           {18, 10, "made to accept memo fields in a future release."_cp437},
       }},
      // Page 9: running the generator.
      {9,
       {
           {3, 10, "After you have created your DBF, FRM, LBL files, and painted"_cp437},
           {4, 10, "your data entry screen -"_cp437},
           {8, 27, "RUN G E N  F O R M."_cp437},
           {10, 13, "G E N  F O R M should be placed in its own directory."_cp437},
           {12, 11, "Start G E N  F O R M by entering GENFORM at the dos prompt."_cp437},
       }},
      // Page 10: part (b), the note on the opening screens.
      {10,
       {
           {6, 10, "When G E N  F O R M starts you will be greeted with the"_cp437},
           {7, 10, "opening screens.  These screens are time delayed.  Do not"_cp437},
           {8, 10, "press any keys until you are presented with the input screen."_cp437},
           {10, 10, "Let's look at the opening screens now."_cp437},
       }},
      // Page 11: part (b), the note on the work screen.
      {11,
       {
           {6, 10, "After the opening screens you will see the work screen."_cp437},
           {8, 10, "This is where you will answer the questions that are"_cp437},
           {9, 10, "neccessary for G E N  F O R M to do its job."_cp437},
           {11, 10, "Let's look at the work screen now."_cp437},
       }},
      // Page 28: congratulations and advice.
      {28,
       {
           {2, 9, "CONGRATULATIONS ... You have just covered the hardest part of"_cp437},
           {3, 9, "G E N  F O R M."_cp437},
           {5, 9, "The most important part of completing the work screen is"_cp437},
           {6, 9, "accuracy.  G E N  F O R M only knows what you tell it."_cp437},
           {8, 9, "If you give it a bad database name, report form name, label"_cp437},
           {9, 9, "form name or index field name, the application it generates"_cp437},
           {10, 9, "will not work properly."_cp437},
           {12, 9, "When you complete the work screen, you will be asked to"_cp437},
           {13, 9, "verify that the information is correct.  If you asnwer no(N)"_cp437},
           {14, 9, "you will be able to correct your mistakes."_cp437},
           {16, 9, "When you are creating your files with DBXL, write down the"_cp437},
           {17, 9, "names that you use.  Print the screen that contains the"_cp437},
           {18, 9, "structure of your data file.  These will serve as a reference"_cp437},
           {19, 9, "when you are using G E N  F O R M."_cp437},
           {21, 9, "It's Time to move on..."_cp437},
       }},
      // Page 29: the field definitions.
      {29,
       {
           {3, 9, "After you have answered the questions on the work screen and"_cp437},
           {4, 9, "validated that they are correct, the screen will clear and"_cp437},
           {5, 9, "you will see your data entry screen."_cp437},
           {7, 9, "This is where you tell G E N  F O R M what field that you"_cp437},
           {8, 9, "want to use and where you want to input the information."_cp437},
           {10, 9, "You actualy only have to tell G E N  F O R M what the field"_cp437},
           {11, 9, "names are and if you want to use a picture statement.  G E N"_cp437},
           {12, 9, "F O R M will locate the field placement character, the"_cp437},
           {13, 9, "underscore, and ask you for the field name and the picture"_cp437},
           {14, 9, "clause."_cp437},
           {16, 9, "Let's take a look."_cp437},
       }},
  };
  // The table is static, so the reference stays valid after the return. Being const, it is not
  // resized either, which is what lets FindPage give out pointers to single entries.
  return Pages;
}

}  // namespace tutor
