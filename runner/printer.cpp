#include "runner/printer.h"

namespace runner {

Printer::Printer(std::string Destination) : Target(std::move(Destination)) {}
Printer::~Printer() = default;
bool Printer::IsCommand() const { return !Target.empty() && Target[0] == '|'; }
void Printer::BeginJob() { throw PrinterFailure("the printer is not available yet"); }
void Printer::WriteLine(const std::string&) {}
void Printer::FormFeed() {}
void Printer::EndJob() {}
void Printer::Write(const std::string&) {}
void Printer::Flush() {}
void Printer::Abandon() noexcept {}
PrintJob::~PrintJob() = default;
void PrintJob::Finish() { Out.EndJob(); }

}  // namespace runner
