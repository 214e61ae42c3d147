#pragma once

namespace Kestrel {

class CoinBean;

// A provider of a cash account (the current factory's, for per-factory cash).
class ICoin {
public:
    virtual ~ICoin() = default;
    virtual CoinBean* mCoinBean() = 0;
};

}  // namespace Kestrel
