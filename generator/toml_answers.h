// Taking the values of a parsed answers file: each as code page 437 text, a
// whole number or a flag, with its line; a wrong one is a problem naming it.
#pragma once

#include <string>
#include <vector>

#include <toml++/toml.h>

#include "generator/answers_file.h"

namespace generator {

int LineOf(const toml::node& Node);
int LineOf(const toml::key& Key);

// A key of the file for a message (a quoted key may hold any character, and be of any length).
std::string KeyText(const std::string& Key);

// Each takes Node into Answer, or adds the problem of What and returns false.
bool TakeString(const toml::node& Node, const std::string& What, GivenAnswer& Answer,
                std::vector<AnswersProblem>& Problems);
bool TakeNumber(const toml::node& Node, const std::string& What, GivenNumber& Answer,
                std::vector<AnswersProblem>& Problems);
bool TakeFlag(const toml::node& Node, const std::string& What, GivenFlag& Answer,
              std::vector<AnswersProblem>& Problems);

// The [report] and [label] tables; LastLine follows the last key read.
void TakeReport(const toml::node& Node, GivenReport& Report, std::vector<AnswersProblem>& Problems, int& LastLine);
void TakeLabel(const toml::node& Node, GivenLabel& Label, std::vector<AnswersProblem>& Problems, int& LastLine);

}  // namespace generator
