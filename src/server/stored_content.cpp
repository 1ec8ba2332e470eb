/*
 * Carries content from the data folder into the records and from there into memory. The version
 * links the two sides: ImportContent raises it along with each change to the files, and
 * StoredContent compares it with the one it kept to decide whether to parse again. The mutex
 * guards the kept content, its error and its version, which are replaced together.
 */
#include "server/stored_content.h"

#include <charconv>

#include "platform/json.h"

namespace server {

namespace {

using platform::Json;

constexpr const char* kFilesKey = "files";

// The map is walked in path order, so equal files give equal text; ImportContent relies on this to
// see that nothing changed.
std::string FilesText(const ContentFiles& files) {
  Json out = Json::MakeObject();
  for (const auto& [path, text] : files) out.Set(path, text);
  return out.Dump();
}

std::optional<ContentFiles> ReadFilesText(const std::string& text, std::string* error) {
  std::string parseError;
  auto json = Json::Parse(text, &parseError);
  if (!json || !json->IsObject()) {
    *error = "the content in the records is broken: " + (json ? std::string("not an object") : parseError);
    return std::nullopt;
  }
  ContentFiles files;
  for (const auto& [path, value] : json->AsObject()) {
    if (!value.IsString()) {
      *error = "the content in the records is broken: " + path + " is not text";
      return std::nullopt;
    }
    files[path] = value.AsString();
  }
  return files;
}

// An absent or non-numeric version reads as 0, which the callers take to mean that nothing has
// been imported.
long long VersionIn(const std::optional<std::string>& text) {
  long long version = 0;
  if (text) std::from_chars(text->data(), text->data() + text->size(), version);
  return version;
}

}  // namespace

const platform::RecordStore::Key StoredContent::kVersion{kKind, kVersionKey};

std::optional<ImportResult> ImportContent(platform::RecordStore& store, const std::filesystem::path& dataFolder,
                                          ImportWhen when, std::string* error) {
  // A start on a database that holds content reads no file: one copy of the data folder
  // that differs (or is broken) never stops a process from serving what the others serve.
  if (when == ImportWhen::WhenNoneHeld) {
    // This look-up outside the transaction only saves work. Another process may import after it,
    // so the transaction asks again before writing.
    const long long held = VersionIn(store.Find(StoredContent::kKind, StoredContent::kVersionKey));
    if (held > 0) return ImportResult{false, held};
  }
  auto files = ReadContentFolder(dataFolder, error);
  // The parsed content is dropped here; parsing serves as the check, and the raw texts are what
  // gets stored.
  if (!files || !ReadServerContent(*files, error)) return std::nullopt;
  const std::string text = FilesText(*files);
  ImportResult result;
  std::string why;
  const bool kept = store.Transact(
      [&](platform::RecordStore::Records& records) {
        result.version = VersionIn(records.Find(StoredContent::kKind, StoredContent::kVersionKey));
        if (when == ImportWhen::WhenNoneHeld && result.version > 0) return false;
        // Equal files count as unchanged only under a version above 0. Otherwise they are written
        // again, so that the version becomes 1.
        if (records.Find(StoredContent::kKind, kFilesKey) == text && result.version > 0) return false;
        const long long next = result.version + 1;
        if (!records.Put(StoredContent::kKind, kFilesKey, text)) return false;
        if (!records.Put(StoredContent::kKind, StoredContent::kVersionKey, std::to_string(next))) return false;
        result.version = next;
        result.written = true;
        return true;
      },
      &why);
  // Transact also returns false when the function chose to write nothing, so only a reason in
  // `why` makes it a failure. Without one, the result carries the version found.
  if (!kept && !why.empty()) {
    *error = "the content cannot be written to the records: " + why;
    return std::nullopt;
  }
  return result;
}

std::shared_ptr<const ServerContent> StoredContent::Current(std::string* error) {
  return AtVersion(store_.Find(kKind, kVersionKey), error);
}

std::shared_ptr<const ServerContent> StoredContent::AtVersion(const std::optional<std::string>& version, std::string* error) {
  std::lock_guard lock(mutex_);
  // Before the first reading version_ is empty, just like the version of records without an
  // import; read_ tells the two apart, so that case is read too.
  if (!read_ || version != version_) {
    // Read while the lock is held: requests that come meanwhile wait for this one reading
    // rather than each reading it again. The files and their version as of one moment.
    const auto values = store_.FindAll({kVersion, {kKind, kFilesKey}});
    std::string why;
    std::optional<ServerContent> content;
    if (!values[1]) {
      content = ServerContent{};  // nothing imported yet
    } else if (auto files = ReadFilesText(*values[1], &why)) {
      content = ReadServerContent(*files, &why);
      if (!content) why = "the content in the records is broken: " + why;
    }
    // Broken content is kept as null with its error, so calls at the same version repeat the error
    // without reading again.
    content_ = content ? std::make_shared<const ServerContent>(std::move(*content)) : nullptr;
    error_ = why;
    // The version read with the files is kept, not the one asked for: if "4" was asked for but an
    // import has since made it "5", the new files are kept under "5".
    version_ = values[0];
    read_ = true;
  }
  if (!content_) *error = error_;
  return content_;
}

}  // namespace server
