#pragma once

// How story events are named in authored content: lower-case ASCII letters, digits and
// underscores, starting with a letter ("e1_javad_greeted"). Such a name is its own normalised
// form, so the exact duplicate test of EventManager::AddEvent and the trimmed, lower-cased
// matching everywhere else can never disagree about it.

#include <string>
#include <string_view>

namespace story {

bool IsConventionalEventName(std::string_view name);
// Why `name` breaks the convention, for the content check.
std::string EventNameProblem(std::string_view name);

}  // namespace story
