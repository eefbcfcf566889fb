/*
 * Parses the probe log into records: each CR LF ended line is split at tabs into a FILETIME start,
 * a work directory and any arguments, all decoded from UTF-8.
 */
#include "probe_log.h"

#include <sstream>

#include "program_folder.h"
#include "wide_text.h"

namespace e2e {

namespace {

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) fields.push_back(field);
    // getline gives no field after a final tab, so "a\tb\t" yields only two fields; the empty
    // third one is added here.
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    return fields;
}

}  // namespace

std::vector<ProbeRecord> readProbeLog(const std::wstring& path) {
    std::vector<ProbeRecord> records;
    // A file that cannot be opened reads as empty and so gives no records.
    std::istringstream lines(readFileBytes(path).value_or(std::string()));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line.back() != '\r') continue;  // a probe still writing
        line.pop_back();
        auto fields = splitTabs(line);
        if (fields.size() < 2) continue;
        ProbeRecord record{std::stoull(fields[0]), fromUtf8(fields[1]), {}};
        for (size_t i = 2; i < fields.size(); ++i) record.arguments.push_back(fromUtf8(fields[i]));
        records.push_back(record);
    }
    return records;
}

}  // namespace e2e
