#pragma once

namespace Kestrel {

// A floating text that ends on its own (the earn text), and the object that keeps track of the
// live ones (the board), told when one ends.
class IFlyTxtChild {
public:
    virtual ~IFlyTxtChild() = default;
    virtual void ClearData() = 0;
};

class IFlyTxtParent {
public:
    virtual ~IFlyTxtParent() = default;
    virtual void HideEarn(IFlyTxtChild* child) = 0;
};

}  // namespace Kestrel
