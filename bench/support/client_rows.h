// The rows the benches against the sqlite3 shell work on: the sample's
// client table (ten character fields) filled with varied, repeatable data.
// STATE takes one of 50 codes, so that STATE = "MA" picks about 2 % of them.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>

namespace bench {

inline constexpr int ClientFieldCount = 10;

struct ClientField {
  const char* Name;
  int Width;
};

extern const std::array<ClientField, ClientFieldCount> ClientFields;

// Each field's value, blanks trimmed (the table pads them to the width).
using ClientRow = std::array<std::string, ClientFieldCount>;

// The same seed gives the same rows in the same order.
class ClientRows {
 public:
  explicit ClientRows(std::uint32_t Seed) : Random(Seed) {}
  ClientRow Next();

 private:
  std::string Word(int Shortest, int Longest);
  std::string Digits(int Count);
  std::mt19937 Random;
};

// Writes Count rows as the table DbfName (a fresh file), every DeleteEvery-th
// record marked deleted (0: none), and, unless TsvName is empty, the same rows
// as tab-separated lines for the shell's .import.
void WriteClientTable(const std::string& DbfName, const std::string& TsvName, std::uint32_t Count, std::uint32_t Seed,
                      std::uint32_t DeleteEvery = 0);

// The row as the literal values of a REPLACE (Fields WITH "...") and of an
// INSERT (VALUES ('...')): the letters used need no quoting beyond that.
std::string ReplaceClause(const ClientRow& Row);
std::string InsertValues(const ClientRow& Row);

}  // namespace bench
