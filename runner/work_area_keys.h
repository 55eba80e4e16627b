// Index keys worked out by the evaluator: a key expression is parsed once
// per index, and the key function the table library takes evaluates it on
// the record it is given.
#pragma once

#include <string>

#include "tables/index.h"
#include "tables/table.h"

namespace runner {

struct CompiledKey {
  tables::KeyDefinition Definition;
  tables::KeyFunction Key;
};

// Compiles KeyText for an index of Table named IndexName. The type and the
// length come from the key of a blank record; a character key empty there
// (TRIM(NAME)) takes its length from the first record, or, when that is
// empty too, from KnownLength (an existing index's header; 0: none). A key
// expression sees the fields of the record it is worked out on, never
// memory variables: an index whose keys hung on them would give wrong
// answers once they changed. Throws language::LanguageError.
CompiledKey CompileKey(const tables::Table& Table, const std::string& KeyText, const std::string& IndexName,
                       int KnownLength = 0);

}  // namespace runner
