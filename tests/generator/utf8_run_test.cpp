// Whole runs with today's files: a screen file saved in UTF-8 gives the very
// programs of its code page 437 twin, and names with letters of the upper
// half are UTF-8 on the disk while the programs' text stays code page 437.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "generator/genform.h"
#include "tests/generator/golden_files.h"

namespace generator_test {
namespace {

namespace fs = std::filesystem;

// The client screen in a double frame, with a line of letters and signs of
// the upper half; the same text in both encodings.
const std::string BoxedFolder = std::string(GENFORM_SOURCE_DIR) + "/tests/generator/screens/";

std::vector<FieldAnswer> BoxedFields() {
  std::vector<FieldAnswer> Fields = ClientFields();
  for (const char* Name : {"REMARK", "ZONE", "RATE", "REF"}) Fields.push_back({Name, ""});
  return Fields;
}

struct Utf8RunTest : GeneratorTest {
  // One whole run on a fresh backend in an emptied directory with the screen
  // file under ScreenFileName; returns the written programs by file name.
  std::map<std::string, std::string> Generate(const WorkScreenAnswers& Answers, const std::string& DiskName,
                                              const std::string& Bytes, const std::vector<FieldAnswer>& Fields,
                                              const generator::RunSettings& Settings = {}) {
    for (const auto& Entry : fs::directory_iterator(Dir.Path())) fs::remove_all(Entry.path());
    Dir.WriteFile(DiskName, Bytes);
    StagedScript Fresh;
    platform::Install(Fresh);
    auto TypeLine = [&Fresh](const std::string& Line) { Fresh.Type(Line).Press(platform::keys::Enter); };
    for (const std::string* Answer : {&Answers.Author, &Answers.ScreenFile, &Answers.Database, &Answers.Report,
                                      &Answers.Label, &Answers.Index, &Answers.Search, &Answers.Title})
      TypeLine(*Answer);
    TypeLine("Y");
    for (const FieldAnswer& F : Fields) TypeLine(F.Name), TypeLine(F.Picture);
    TypeLine("Y");
    int Status = -1;
    try {
      Status = generator::RunGenform(Settings);
    } catch (const platform::ScriptExhausted&) {
    }
    EXPECT_EQ(Status, 0) << Fresh.RowText(12) << Fresh.RowText(24);
    std::map<std::string, std::string> Programs;
    for (const auto& Entry : fs::directory_iterator(Dir.Path()))
      if (Entry.path().filename() != DiskName)
        Programs[Entry.path().filename().string()] = Dir.ReadFile(Entry.path().filename().string());
    platform::Install(Script);
    return Programs;
  }
};

TEST_F(Utf8RunTest, Utf8ScreenGivesTheProgramsOfItsCp437Twin) {
  const std::string Cp437 = ReadSourceFile(BoxedFolder + "BOXED.ASC");
  const std::string Utf8 = ReadSourceFile(BoxedFolder + "BOXED8.ASC");
  ASSERT_NE(Cp437, Utf8);
  WorkScreenAnswers Answers;
  Answers.ScreenFile = "BOXED.ASC";
  const auto Expected = Generate(Answers, "BOXED.ASC", Cp437, BoxedFields());
  ASSERT_EQ(Expected.size(), 6u);
  // The frame moves every field one row down and one column right, and its
  // lines are in the programs as code page 437.
  EXPECT_NE(Expected.at("BOXEADD.PRG").find("@  5, 15 GET M->FIRSTNAME"), std::string::npos);
  EXPECT_NE(Expected.at("BOXEADD.PRG").find("@  15,1 SAY \"\xBA Remarque:"), std::string::npos);
  EXPECT_NE(Expected.at("BOXEADD.PRG").find("@  16,1 SAY \"\xC8\xCD\xCD"), std::string::npos);
  EXPECT_EQ(Generate(Answers, "BOXED.ASC", Utf8, BoxedFields()), Expected);
  EXPECT_EQ(Generate(Answers, "BOXED.ASC", "\xEF\xBB\xBF" + Utf8, BoxedFields()), Expected);
  EXPECT_EQ(Generate(Answers, "BOXED.ASC", Utf8, BoxedFields(), {platform::TextEncoding::Utf8}), Expected);
  EXPECT_EQ(Generate(Answers, "BOXED.ASC", Cp437, BoxedFields(), {platform::TextEncoding::Cp437}), Expected);
}

TEST_F(Utf8RunTest, UpperHalfLettersInNamesAreUtf8OnTheDisk) {
  WorkScreenAnswers Answers;
  const std::string LowerE = "\x82", UpperE = "\x90";  // é and É in code page 437
  Answers.ScreenFile = LowerE + "cran01.asc";
  const auto Programs = Generate(Answers, "\u00C9CRAN01.ASC", ClientScreenFile(), ClientFields());
  std::vector<std::string> Names;
  for (const auto& [Name, Text] : Programs) Names.push_back(Name);
  EXPECT_EQ(Names, (std::vector<std::string>{"\u00C9CRAADD.PRG", "\u00C9CRADELT.PRG", "\u00C9CRAEDIT.PRG",
                                             "\u00C9CRAMENU.PRG", "\u00C9CRAPRNT.PRG", "\u00C9CRAVIEW.PRG"}));
  // Inside, the name is code page 437 like all the text.
  const std::string& Menu = Programs.at("\u00C9CRAMENU.PRG");
  EXPECT_NE(Menu.find("*  THIS IS " + UpperE + "CRAMENU.PRG"), std::string::npos);
  EXPECT_NE(Menu.find("DO " + UpperE + "CRAADD"), std::string::npos);
}

}  // namespace
}  // namespace generator_test
