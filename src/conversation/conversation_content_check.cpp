// `kucheh validate` for assets/conversations/: each conversation reads as a ConversationData
// (its voice clips and start sound exist and can be played), each of its cast is a portrait
// template, each line's speaker is in the cast and each line's face is one that speaker has.

#include <filesystem>
#include <set>
#include <string>

#include "conversation/conversation_avatar.h"
#include "conversation/conversation_data.h"
#include "platform/audio/audio_file.h"
#include "platform/content_check.h"
#include "platform/load_context.h"
#include "platform/resources.h"

namespace conversation {

namespace {

// The faces a portrait template offers, by FaceKey; nothing when it is not a portrait.
std::optional<std::set<std::string>> FacesOf(const platform::Json& templ) {
  // The first component of type ConversationAvatar decides. A portrait without named faces gives
  // an empty set, which differs from nullopt: against the empty set every named face is a problem,
  // against nullopt no face is checked.
  const platform::Json* components = templ.Find("components");
  if (!components || !components->IsArray()) return std::nullopt;
  for (const platform::Json& c : components->AsArray()) {
    const platform::Json* type = c.Find("type");
    if (!type || !type->IsString() || type->AsString() != "ConversationAvatar") continue;
    std::set<std::string> faces;
    auto add = [&](const platform::Json* face) {
      const platform::Json* anim = face ? face->Find("AnimName") : nullptr;
      // NormalFace and the entries of Faces are added alike; one without a non-empty string
      // AnimName offers no face that a line could ask for.
      if (anim && anim->IsString() && !anim->AsString().empty()) faces.insert(FaceKey(anim->AsString()));
    };
    add(c.Find("NormalFace"));
    if (const platform::Json* list = c.Find("Faces"); list && list->IsArray()) {
      for (const platform::Json& f : list->AsArray()) add(&f);
    }
    return faces;
  }
  return std::nullopt;
}

bool HasShownName(const platform::Json& templ) {
  const platform::Json* components = templ.Find("components");
  if (!components || !components->IsArray()) return false;
  for (const platform::Json& c : components->AsArray()) {
    const platform::Json* type = c.Find("type");
    if (!type || !type->IsString() || type->AsString() != "ConversationAvatar") continue;
    const platform::Json* name = c.Find("ShownName");
    return name && name->IsString() && !name->AsString().empty();
  }
  return false;
}

// Tests only that a file found at exactly this path can be played. A path with no file there
// passes without a problem from this function.
void CheckClip(platform::ContentCheck& check, const std::string& where, const std::string& clip) {
  if (clip.empty()) return;
  std::string error;
  const std::filesystem::path file = check.assets() / clip;
  if (std::filesystem::exists(file) && !platform::CheckAudioFile(file, &error)) check.Problem(where + ": " + error);
}

void CheckConversation(platform::ContentCheck& check, const std::filesystem::path& file) {
  check.Checked();
  const std::string name = file.string();
  std::string error;
  const auto json = platform::Resources::ReadJsonFile(file, &error);
  if (!json) {
    check.Problem(error);
    return;
  }
  ConversationData data;
  platform::LoadContext ctx(name);
  ctx.SetAssetsRoot(&check.assets());
  // What could be read is checked on: one missing clip should not hide a wrong speaker.
  platform::FieldCodec<ConversationData>::Read(*json, data, ctx);
  check.Problems(ctx);

  std::vector<std::optional<std::set<std::string>>> cast;
  for (size_t i = 0; i < data.Avatars.size(); ++i) {
    const std::string& avatar = data.Avatars[i];
    const std::string where = name + ": Avatars[" + std::to_string(i) + "]";
    const auto templ = platform::Resources::ReadJsonFile(check.assets() / "templates" / (avatar + ".json"), &error);
    if (!templ) {
      check.Problem(where + ": no portrait template \"" + avatar + "\" in templates/");
      cast.emplace_back();
      continue;
    }
    cast.push_back(FacesOf(*templ));
    if (!cast.back()) {
      check.Problem(where + ": template \"" + avatar + "\" has no ConversationAvatar");
    } else if (!HasShownName(*templ)) {
      // The log shows it and read aloud says it; CharacterName is the code's, not the player's.
      check.Problem(where + ": template \"" + avatar + "\" has no ShownName (the speaker's name as players read it)");
    }
  }
  CheckClip(check, name + ": StartSound", data.StartSound);
  if (data.IsStartWithCustomSound && data.StartSound.empty()) {
    check.Problem(name + ": IsStartWithCustomSound is set but there is no StartSound");
  }
  for (size_t i = 0; i < data.Dialogues.size(); ++i) {
    const ConversationData::Dialogue& line = data.Dialogues[i];
    const std::string where = name + ": Dialogues[" + std::to_string(i) + "]";
    CheckClip(check, where + ".AudioClip", line.AudioClip);
    if (line.WithoutAvatar) continue;
    if (line.AvatarIndex < 0 || static_cast<size_t>(line.AvatarIndex) >= cast.size()) {
      check.Problem(where + ".AvatarIndex: " + std::to_string(line.AvatarIndex) + " is not in the cast of " +
                    std::to_string(cast.size()));
      continue;
    }
    const auto& faces = cast[static_cast<size_t>(line.AvatarIndex)];
    if (faces && !line.FaceModeAnim.empty() && !faces->count(FaceKey(line.FaceModeAnim))) {
      check.Problem(where + ".FaceModeAnim: \"" + line.FaceModeAnim + "\" is not a face of " +
                    data.Avatars[static_cast<size_t>(line.AvatarIndex)]);
    }
  }
}

void CheckConversations(platform::ContentCheck& check) {
  for (const std::filesystem::path& file : platform::FilesBelow(check.assets() / "conversations", ".json")) {
    CheckConversation(check, file);
  }
}

}  // namespace

KUCHEH_CONTENT_KIND(Conversations, 60, {"conversations"}, CheckConversations);

}  // namespace conversation
