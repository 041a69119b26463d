#include "engine/text/text_manager.h"

#include <utility>

#include "engine/data/files/file_system.h"
#include "engine/foundation/log.h"
#include "engine/text/csv.h"

namespace orvandel {

void TextManager::SetLanguage(std::string_view code, std::string_view path) {
    const std::lock_guard lock(mutex);
    language = code;
    basePath = path;
}

String TextManager::GetLanguage() const {
    const std::lock_guard lock(mutex);
    return language;
}

String TextManager::GetBasePath() const {
    const std::lock_guard lock(mutex);
    return basePath;
}

bool TextManager::LoadSheet(std::string_view fileName, std::string_view sheetName, bool isFullPath) {
    String path = isFullPath ? String() : GetBasePath();
    path.Append(fileName).Append(".csv");

    const std::optional<String> text = FileSystem::Instance().ReadText(path);
    if (!text) {
        DebugPrint("Couldn't load text sheet '%s'!", path.CStr());
        return false;
    }
    CsvTable table = ParseCsv(*text);
    if (table.errorLine != 0) {
        DebugPrint("Couldn't load text sheet '%s'! The quote in line %d is not closed.", path.CStr(), table.errorLine);
        return false;
    }

    Sheet sheet{sheetName};
    for (CsvRow& row : table.rows) {
        bool hasId = false;
        const int id = StringToInt(row.fields.front(), &hasId);
        if (hasId) sheet.rows[id] = std::move(row.fields);
    }

    UnloadSheet(sheetName);
    const std::lock_guard lock(mutex);
    sheets.push_back(std::move(sheet));
    return true;
}

void TextManager::UnloadSheet(std::string_view sheetName) {
    const std::lock_guard lock(mutex);
    std::erase_if(sheets, [&](const Sheet& sheet) { return sheet.name == sheetName; });
}

void TextManager::Clear() {
    const std::lock_guard lock(mutex);
    sheets.clear();
}

bool TextManager::HasText(int id, int column) const {
    const std::lock_guard lock(mutex);
    return Find(id, column) != nullptr;
}

String TextManager::GetText(int id, int column) const {
    const std::lock_guard lock(mutex);
    const String* text = Find(id, column);
    return text ? *text : String::CreateFormatted("%s%d", kNotFoundPrefix, id);
}

const String* TextManager::Find(int id, int column) const {
    for (auto sheet = sheets.rbegin(); sheet != sheets.rend(); ++sheet) {
        const auto row = sheet->rows.find(id);
        if (row == sheet->rows.end()) continue;
        return column >= 0 && column < std::ssize(row->second) ? &row->second[column] : nullptr;
    }
    return nullptr;
}

}  // namespace orvandel
