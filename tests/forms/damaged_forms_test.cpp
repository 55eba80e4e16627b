// Damaged report and label form files: each is an error that names the file
// and what is wrong, never a crash, a hang or a form taken as good.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <random>

#include "forms/form_file_damaged.h"
#include "forms/label_form.h"
#include "forms/report_form.h"
#include "tests/forms/frm_bytes.h"
#include "tests/support/script_session.h"

namespace {

using namespace forms_testing;

// Checks the decoders and readers of report and label forms on input that is not a proper form.
// Each named case takes a small good form, spoils one thing in its bytes and goes to
// ExpectEachRefused, which demands a FormFileDamaged naming the file and the problem. A random run
// then tries damage that no case lists, and the last tests go through real files in a temporary
// folder. Byte positions follow the layout that FrmBytes and LblBytes write.
std::string GoodReport() {
  FrmBytes Form;
  Form.Page("TITLE", 80, 58, 8, 0, 1);
  Form.Column(0, 10, 0, false, "NAME", "NAME");
  return Form.Bytes;
}

std::string GoodLabel() {
  LblBytes Form(5, 35, 0, 1, 0, 1);
  Form.Line(0, "NAME");
  return Form.Bytes;
}

struct Damage {
  const char* Name;
  std::function<void(std::string&)> Apply;
  const char* Problem;  // part of the message
};

// Decode is called as DecodeForm(bytes, name), so one function serves both decoders. ADD_FAILURE
// does not leave the loop, so the cases after a failing one still run; an exception of another
// type is not caught here and fails the test.
template <typename Decode>
void ExpectEachRefused(const std::vector<Damage>& Cases, const std::string& Good, const std::string& FileName,
                       Decode DecodeForm) {
  for (const Damage& Case : Cases) {
    // A fresh copy for each case keeps one damage from reaching the next.
    std::string Bytes = Good;
    Case.Apply(Bytes);
    try {
      DecodeForm(Bytes, FileName);
      ADD_FAILURE() << Case.Name << ": taken as good";
    } catch (const forms::FormFileDamaged& Damaged) {
      const std::string Message = Damaged.what();
      EXPECT_NE(Message.find(FileName), std::string::npos) << Case.Name << ": " << Message;
      EXPECT_NE(Message.find(Case.Problem), std::string::npos) << Case.Name << ": " << Message;
      EXPECT_EQ(Damaged.Name, FileName);
    }
  }
}

TEST(DamagedForms, ReportFormFaultsAreNamed) {
  // Words 4 and 114 are the length and offset of text 0, 1664 starts column 1 and 1964 the
  // references. With a page of 80 and a left margin of 8, a right margin of 72 leaves 80 - 8 - 72
  // = 0 columns. TITLE takes 6 bytes with its NUL, so from offset 1439 it would end at 1445, past
  // the pool's 1440. Declaring 2 columns brings in a record that is still zero, hence its width of
  // 0.
  const std::vector<Damage> Cases = {
      {"empty", [](std::string& B) { B.clear(); }, "0 bytes"},
      {"cut short", [](std::string& B) { B.resize(1000); }, "1000 bytes"},
      {"wrong signature", [](std::string& B) { PutWord(B, 0, 0x0303); }, "not a report form"},
      {"page width 0", [](std::string& B) { PutWord(B, 1974, 0); }, "page width is 0"},
      {"page width 501", [](std::string& B) { PutWord(B, 1974, 501); }, "page width is 501"},
      {"no lines per page", [](std::string& B) { PutWord(B, 1976, 0); }, "lines per page"},
      {"margin past the page", [](std::string& B) { PutWord(B, 1978, 80); }, "left margin"},
      {"margins fill the page", [](std::string& B) { PutWord(B, 1980, 72); }, "right margin"},
      {"25 columns", [](std::string& B) { PutWord(B, 1982, 25); }, "number of columns is 25"},
      {"column 0 wide", [](std::string& B) { PutWord(B, 1664, 0); }, "column 1's width"},
      {"16 decimals", [](std::string& B) { PutWord(B, 1670, 16); }, "column 1's decimals"},
      {"reference past the texts", [](std::string& B) { PutWord(B, 1672, 55); }, "refers to text 55"},
      {"column without contents", [](std::string& B) { PutWord(B, 1672, 0xFFFF); }, "column 1 has no contents"},
      {"text outside the pool", [](std::string& B) { PutWord(B, 114, 1439); }, "outside the text pool"},
      {"text longer than the pool", [](std::string& B) { PutWord(B, 4, 1441); }, "outside the text pool"},
      {"title reference wild", [](std::string& B) { PutWord(B, 1964, 0x7000); }, "page title"},
      {"a second column unset", [](std::string& B) { PutWord(B, 1982, 2); }, "column 2's width"},
  };
  ExpectEachRefused(Cases, GoodReport(), "DAMAGED.FRM", forms::DecodeReportForm);
}

TEST(DamagedForms, LabelFormFaultsAreNamed) {
  // The numbers take two bytes each from byte 61 on: height, width, left margin, lines between,
  // spaces between, across. Two blanks read as a number are 32 * 256 + 32 = 8224.
  const std::vector<Damage> Cases = {
      {"empty", [](std::string& B) { B.clear(); }, "0 bytes"},
      {"cut short", [](std::string& B) { B.resize(1033); }, "1033 bytes"},
      {"wrong signature", [](std::string& B) { B[0] = 3; }, "not a label form"},
      {"height 0", [](std::string& B) { PutWord(B, 61, 0); }, "height is 0"},
      {"height 17", [](std::string& B) { PutWord(B, 61, 17); }, "height is 17"},
      {"width 0", [](std::string& B) { PutWord(B, 63, 0); }, "width is 0"},
      {"width 121", [](std::string& B) { PutWord(B, 63, 121); }, "width is 121"},
      {"margin 251", [](std::string& B) { PutWord(B, 65, 251); }, "left margin is 251"},
      {"17 lines between", [](std::string& B) { PutWord(B, 67, 17); }, "lines between labels is 17"},
      {"121 spaces between", [](std::string& B) { PutWord(B, 69, 121); }, "spaces between labels is 121"},
      {"none across", [](std::string& B) { PutWord(B, 71, 0); }, "labels across is 0"},
      {"6 across", [](std::string& B) { PutWord(B, 71, 6); }, "labels across is 6"},
      {"blanks for numbers", [](std::string& B) { PutWord(B, 61, 0x2020); }, "height is 8224"},
  };
  ExpectEachRefused(Cases, GoodLabel(), "DAMAGED.LBL", forms::DecodeLabelForm);
}

TEST(DamagedForms, AnyBytesAreAFormOrANamedFault) {
  // The fixed seed gives the same bytes in every run, so a failing round can be repeated.
  std::mt19937 Random(20261225);
  const std::string Goods[] = {GoodReport(), GoodLabel()};
  for (int Round = 0; Round < 2000; ++Round) {
    std::string Bytes = Goods[Round % 2];
    const int Changes = 1 + static_cast<int>(Random() % 8);
    // The index needs a string that is not empty, which holds because any cut comes after the
    // changes.
    for (int Change = 0; Change < Changes; ++Change) Bytes[Random() % Bytes.size()] = static_cast<char>(Random() % 256);
    if (Random() % 4 == 0) Bytes.resize(Random() % (Bytes.size() + 1));
    try {
      if (Round % 2 == 0) {
        const forms::ReportForm Form = forms::DecodeReportForm(Bytes, "R.FRM");
        // Damage may leave bytes that still decode; the form must then keep the limits its users
        // count on.
        EXPECT_LE(Form.Columns.size(), static_cast<std::size_t>(forms::MaxReportColumns));
      } else {
        const forms::LabelForm Form = forms::DecodeLabelForm(Bytes, "L.LBL");
        EXPECT_EQ(Form.Lines.size(), static_cast<std::size_t>(Form.Height));
      }
    } catch (const forms::FormFileDamaged& Damaged) {
      EXPECT_FALSE(Damaged.Problem.empty());
    }
  }
}

TEST(DamagedForms, FilesThatCannotBeReadAreNamed) {
  testing_support::TempDir Dir;
  ASSERT_EQ(::mkdir("FOLDER.FRM", 0755), 0);
  // A plain open of a pipe for reading waits for a writer, and none comes here, so a reader that
  // did not look at the file's kind first would hang.
  ASSERT_EQ(::mkfifo("PIPE.LBL", 0644), 0);
  struct Case {
    const char* Name;
    const char* Reason;
  };
  for (const Case& Each : {Case{"MISSING.FRM", "does not exist"}, Case{"FOLDER.FRM", "not a plain file"},
                           Case{"PIPE.LBL", "not a plain file"}}) {
    try {
      const std::string Name = Each.Name;
      if (Name.ends_with(".LBL"))
        forms::ReadLabelForm(Name);
      else
        forms::ReadReportForm(Name);
      ADD_FAILURE() << Each.Name << ": read";
    } catch (const forms::FormFileUnreadable& Failure) {
      EXPECT_EQ(Failure.Name, Each.Name);
      EXPECT_NE(std::string(Failure.what()).find(Each.Reason), std::string::npos) << Failure.what();
    }
  }
}

TEST(DamagedForms, BytesAfterTheFormAreIgnored) {
  testing_support::TempDir Dir;
  // 0x1A is the DOS end-of-file character; the decoded form must be the same with 100000 of them
  // behind it.
  Dir.WriteFile("LONG.FRM", GoodReport() + std::string(100000, '\x1a'));
  Dir.WriteFile("LONG.LBL", GoodLabel() + "\x1a");
  EXPECT_EQ(forms::ReadReportForm("LONG.FRM").PageTitle, "TITLE");
  EXPECT_EQ(forms::ReadLabelForm("LONG.LBL").Lines.front(), "NAME");
}

}  // namespace
