/*
 * Keeps one process-wide list of description tables behind a mutex: RegisterApiDocs appends a
 * table, and RegisteredApiDocs hands out a copy of the list.
 */
#include "scripting/ApiReferenceDocs.h"

#include <algorithm>
#include <mutex>

namespace Nimbic {
namespace {

// The tables are constant arrays with static storage, so the catalogue holds plain pointers.
struct Catalogue {
  std::mutex mutex;
  std::vector<ApiDocTable> tables;
};

Catalogue& TheCatalogue() {
  static Catalogue catalogue;
  return catalogue;
}

}  // namespace

void RegisterApiDocs(ApiDocKind kind, const ApiDoc* entries, std::size_t count) {
  Catalogue& catalogue = TheCatalogue();
  std::lock_guard lock(catalogue.mutex);
  // A table is matched by its entries pointer alone, so a second registration of the same array is
  // dropped, whatever its kind or count.
  const bool known = std::any_of(catalogue.tables.begin(), catalogue.tables.end(),
                                 [&](const ApiDocTable& table) { return table.entries == entries; });
  if (!known) catalogue.tables.push_back({kind, entries, count});
}

std::vector<ApiDocTable> RegisteredApiDocs() {
  Catalogue& catalogue = TheCatalogue();
  std::lock_guard lock(catalogue.mutex);
  // The copy lets the caller read the list after the lock is released.
  return catalogue.tables;
}

}  // namespace Nimbic
