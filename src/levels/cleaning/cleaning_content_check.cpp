// The content check of the cleaning level: every place names the hall's worker (whose tally of
// dirt it shares), a window is cleaned with the glass cleaner and the floor with the mop, and
// the tutorial can be finished: exactly one place is dirty from its start and needs the tool the
// tutorial offers first, and its second stain is another place, a window, since the tutorial
// offers the glass cleaner next. Otherwise a stain could never be cleaned, or the tutorial would
// hold the worker at a step no tool in reach finishes.

#include <algorithm>

#include "levels/cleaning/clean_item.h"
#include "levels/cleaning/cleaner.h"
#include "levels/cleaning/dirt_counters.h"
#include "levels/cleaning/dirt_producer.h"
#include "platform/content_check.h"
#include "platform/object.h"

namespace levels {
namespace {

std::string Name(CleanItemType tool) { return platform::EnumNames<CleanItemType>::Get()[static_cast<size_t>(tool)]; }

CleanItemType ToolFor(int32_t kind) { return DirtCounters::IsGlass(kind) ? CleanItemType::glassClean : CleanItemType::mop; }

void CheckHall(platform::ContentCheck& check, const std::string& where, const Cleaner& cleaner,
               const std::vector<DirtProducer*>& places, const std::vector<CleanItem*>& tools) {
  std::vector<const DirtProducer*> first;
  for (const DirtProducer* place : places) {
    if (place->cleaner.Get() != &cleaner) {
      check.Problem(where + Place(*place) + ": cleaner must name the hall's worker, " + Place(cleaner));
    }
    if (place->neededCleanType != ToolFor(place->dirtProducerType)) {
      check.Problem(where + Place(*place) + ": a place of kind " + std::to_string(place->dirtProducerType) +
                    " is cleaned with the " + Name(ToolFor(place->dirtProducerType)) + ", not the " +
                    Name(place->neededCleanType));
    }
    if (place->shouldBeFirstPollutedForTut) first.push_back(place);
  }
  for (CleanItemType tool : {CleanItemType::mop, CleanItemType::glassClean}) {
    const bool there = std::any_of(tools.begin(), tools.end(), [tool](const CleanItem* t) { return t->type == tool; });
    if (!there) check.Problem(where + Place(cleaner) + ": the hall has no " + Name(tool));
  }
  if (first.size() != 1) {
    check.Problem(where + Place(cleaner) + ": " + std::to_string(first.size()) +
                  " places are marked shouldBeFirstPollutedForTut; the tutorial starts with one");
  } else if (first.front()->neededCleanType != cleaner.currentCleanTutType) {
    check.Problem(where + Place(*first.front()) + ": the tutorial's first stain needs the " +
                  Name(first.front()->neededCleanType) + ", but the tutorial offers the " +
                  Name(cleaner.currentCleanTutType) + " first");
  }
  const DirtProducer* second = cleaner.secondDirtForTut.Get();
  if (!second) {
    check.Problem(where + Place(cleaner) + ": secondDirtForTut names no place");
  } else if (!first.empty() && second == first.front()) {
    check.Problem(where + Place(cleaner) + ": secondDirtForTut is the tutorial's first stain again");
  } else if (second->neededCleanType != CleanItemType::glassClean) {
    check.Problem(where + Place(cleaner) + ": secondDirtForTut needs the " + Name(second->neededCleanType) +
                  ", but the tutorial offers the glassClean for it");
  }
}

void CheckCleaningLevels(platform::ContentCheck& check) {
  check.ForScenesHolding<Cleaner>([&](const std::filesystem::path& file, const std::vector<platform::Object*>& roots) {
    const auto cleaners = platform::ComponentsBelow<Cleaner>(roots);
    const std::string where = file.string() + ": ";
    if (cleaners.size() != 1) {
      if (cleaners.size() > 1) check.Problem(where + Place(*cleaners[1]) + ": a second Cleaner; a hall has one worker");
      return;
    }
    CheckHall(check, where, *cleaners.front(), platform::ComponentsBelow<DirtProducer>(roots),
              platform::ComponentsBelow<CleanItem>(roots));
  });
}

}  // namespace
}  // namespace levels

// After the scenes themselves: a scene that does not build is reported there.
KUCHEH_CONTENT_KIND(CleaningLevels, 960, {}, levels::CheckCleaningLevels);
