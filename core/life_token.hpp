// A record's own liveness handle: callbacks that outlive the record hold it weakly and do nothing once
// the record is gone.
#pragma once
#include <memory>

namespace Brasswick {

// Never shared by copying: a copied or assigned record keeps a token of its own, so what was held for
// the original never answers for the copy.
struct LifeToken {
  std::shared_ptr<int> alive = std::make_shared<int>(0);
  LifeToken() = default;
  LifeToken(const LifeToken&) : LifeToken() {}
  LifeToken& operator=(const LifeToken&) { return *this; }
};

}  // namespace Brasswick
