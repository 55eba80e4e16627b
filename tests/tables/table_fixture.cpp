/*
 * Gives table tests a temporary folder that lasts as long as its object, whole-file reads and
 * writes that bypass the table code, and one five-field sample table. PersonRecord fills fields by
 * position, so its indexes 0 to 4 must follow the order in PeopleFields, and NameKey joins the
 * first two to the width NameKeyDefinition states. RunProgram starts a child process and gathers
 * what it prints.
 */
#include "tests/tables/table_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tables_test {

ScratchFolder::ScratchFolder() {
  std::string Template = (std::filesystem::temp_directory_path() / "tables-test-XXXXXX").string();
  // mkdtemp writes the unique name over the X's in place, so Template holds the real folder only
  // after this call.
  if (!::mkdtemp(Template.data())) throw std::runtime_error("no scratch folder");
  Folder = Template;
}

ScratchFolder::~ScratchFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code Ignored;
  std::filesystem::remove_all(Folder, Ignored);
}

// A file that can't be opened reads as an empty string, the same as an empty file.
std::string ReadWholeFile(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  std::stringstream Buffer;
  Buffer << In.rdbuf();
  return Buffer.str();
}

std::vector<std::string> FolderListing(const ScratchFolder& Folder) {
  std::vector<std::string> Names;
  for (const auto& Entry : std::filesystem::directory_iterator(Folder.Name()))
    Names.push_back(Entry.path().filename().string());
  // Directory order is unspecified; sorting lets tests compare whole listings.
  std::sort(Names.begin(), Names.end());
  return Names;
}

void WriteWholeFile(const std::string& Path, const std::string& Bytes) {
  std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
  Out << Bytes;
}

std::vector<tables::FieldDefinition> PeopleFields() {
  using tables::FieldType;
  return {{"LAST", FieldType::Character, 12, 0},
          {"FIRST", FieldType::Character, 10, 0},
          {"AMOUNT", FieldType::Numeric, 9, 2},
          {"ACTIVE", FieldType::Logical, 1, 0},
          {"JOINED", FieldType::Date, 8, 0}};
}

tables::Record PersonRecord(const tables::Table& Table, const std::string& Last, const std::string& First,
                            double Amount, bool Active, std::int32_t JoinedDay) {
  using values::Value;
  tables::Record Made = Table.BlankRecord();
  Table.SetFieldValue(Made, 0, Value::Character(Last));
  Table.SetFieldValue(Made, 1, Value::Character(First));
  Table.SetFieldValue(Made, 2, Value::Numeric(Amount));
  Table.SetFieldValue(Made, 3, Value::Boolean(Active));
  Table.SetFieldValue(Made, 4, Value::Date(JoinedDay));
  return Made;
}

// Both texts keep their padding, 12 + 10 = 22 characters, and only LAST is raised: "de la Cruz",
// "F3" gives "DE LA CRUZ  F3        ".
tables::IndexKey NameKey(const tables::Table& Table, const tables::Record& Record) {
  std::string Key = Table.FieldValue(Record, 0).Text;
  for (char& C : Key)
    if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
  return tables::IndexKey::Character(Key + Table.FieldValue(Record, 1).Text);
}

tables::KeyDefinition NameKeyDefinition() { return {"UPPER(LAST)+FIRST", tables::KeyType::Character, 22}; }

int RunProgram(const std::vector<std::string>& Arguments, std::string& Output) {
  int Pipe[2];
  if (::pipe(Pipe) != 0) return -1;
  const pid_t Child = ::fork();
  if (Child == 0) {
    ::dup2(Pipe[1], 1);
    ::close(Pipe[0]);
    ::close(Pipe[1]);
    std::vector<char*> Argv;
    for (const std::string& Argument : Arguments) Argv.push_back(const_cast<char*>(Argument.c_str()));
    Argv.push_back(nullptr);
    ::execv(Argv[0], Argv.data());
    ::_exit(127);
  }
  ::close(Pipe[1]);
  // Output is drained before the wait, since a child facing a full pipe would never exit.
  char Buffer[4096];
  ssize_t Got = 0;
  Output.clear();
  while ((Got = ::read(Pipe[0], Buffer, sizeof Buffer)) > 0) Output.append(Buffer, static_cast<std::size_t>(Got));
  ::close(Pipe[0]);
  int Status = 0;
  ::waitpid(Child, &Status, 0);
  // -1 also stands for a child ended by a signal; 127 means execv failed.
  return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

}  // namespace tables_test
