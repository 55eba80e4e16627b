// A scratch folder per test, and the tables the tests share.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tables/table.h"

namespace tables_test {

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::string Path(const std::string& Name) const { return Folder + "/" + Name; }
  const std::string& Name() const { return Folder; }

 private:
  std::string Folder;
};

// The names in the folder, sorted.
std::vector<std::string> FolderListing(const ScratchFolder& Folder);

std::string ReadWholeFile(const std::string& Path);
void WriteWholeFile(const std::string& Path, const std::string& Bytes);

// LAST C12, FIRST C10, AMOUNT N9.2, ACTIVE L, JOINED D.
std::vector<tables::FieldDefinition> PeopleFields();
// A record of that table.
tables::Record PersonRecord(const tables::Table& Table, const std::string& Last, const std::string& First,
                            double Amount, bool Active, std::int32_t JoinedDay);
// The key UPPER(LAST)+FIRST, computed as the evaluator would.
tables::IndexKey NameKey(const tables::Table& Table, const tables::Record& Record);
tables::KeyDefinition NameKeyDefinition();

// Runs a program with arguments; returns its exit status and standard output.
int RunProgram(const std::vector<std::string>& Arguments, std::string& Output);

}  // namespace tables_test
