/*
 * Gives a store's name as text, or an empty string for a value outside the enumerators.
 */
#include "core/target_store.h"

namespace core {

const char* TargetStoreName(TargetStore store) {
  switch (store) {
    case TargetStore::CafeBazaar: return "CafeBazaar";
    case TargetStore::Myket: return "Myket";
  }
  return "";
}

}  // namespace core
