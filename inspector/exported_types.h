// The types a model library exports, read from its dynamic symbol table as
// a host finds them.
#pragma once
#include <set>
#include <string>
#include <vector>

namespace inspect {
// Every symbol the library defines in its dynamic symbol table.
std::set<std::string> DefinedSymbols(const std::string& libraryPath);
// Every NAME for which the library defines NAMEFactory and _CompatibilityNAME.
std::vector<std::string> ExportedTypes(const std::string& libraryPath);
// The same for a library the loader opened (`handle`, from dlopen), read
// from the file it opened: a library given by its bare name is found where
// the loader found it (the program's run path, say). `given` is read where
// the loader names no file.
std::vector<std::string> ExportedTypes(void* handle, const std::string& given);
}  // namespace inspect
