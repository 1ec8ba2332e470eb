#pragma once

// A saved list of identifiers (teams marked "easy"). The working list is rebuilt at every
// start from the save plus the authored extras; adding an identifier writes the whole list
// back. The list lives under bare keys: "EasyListC" holds the count and "EL-" + i the i-th
// identifier.
//
// Because the whole working list is written, authored extras are saved too and come back at
// the next start in addition to being appended again; scenes that carry this component rely
// on that order, so it is kept.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/signal.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"

namespace core {

class EasyList : public platform::Component, public platform::Singleton<EasyList> {
 public:
  // Raised after an identifier is added and saved.
  platform::Signal<> OnAddTeam;
  std::vector<std::string> Teams;
  std::vector<std::string> AdditionalTeams;  // authored

  static int Count();
  static void SetCount(int count);
  static std::string GetName(int index);
  static void SetName(int index, const std::string& name);

  void AddTeam(const std::string& id);
  // Exact, case-sensitive match against the working list.
  bool IsEasy(const std::string& id) const;

  void OnCreated() override;
  void OnStarted() override;

  static void Describe(platform::TypeBuilder<EasyList>& t) {
    t.Field("AdditionalTeams", &EasyList::AdditionalTeams);
  }

 private:
  void Load();
  void Save();
};

}  // namespace core
