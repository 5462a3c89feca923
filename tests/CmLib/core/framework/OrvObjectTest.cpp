/*
 * Covers the ownership rules of TOrvObject, the casts between interfaces and the raising of
 * exceptions. orv::create makes an object, lists it among its owner's children and only then lets
 * it initialize. The owner holds its children strongly while a child does not keep its owner
 * alive, so releasing the owner frees the tree except for children held elsewhere. The probe class
 * records what it sees during Initialize, because that moment cannot be observed from outside.
 */
#include "CmLib/core/framework/InterfaceCast.h"
#include "CmLib/core/framework/OrvException.h"
#include "CmLib/core/framework/OrvObject.h"
#include "tests/CmLib/core/framework/ExceptionMessage.h"

#include <gtest/gtest.h>

namespace {

// The base is virtual so that TProbe, which also derives from TOrvObject, contains a single
// IOrvObject. The pointer comparisons below depend on that.
class IProbe : public virtual IOrvObject
{
public:
    virtual bool OwnerKnewMeAtInitialize() const = 0;
};

class TProbe : public TOrvObject, public IProbe
{
public:
    bool OwnerKnewMeAtInitialize() const override { return m_ownerKnewMe; }

protected:
    // Runs inside orv::create, so its finding is kept in a field for the test to read later.
    // Without an owner the cast gives null and the field stays false.
    void Initialize() override
    {
        // The owner must already list this object when Initialize runs.
        if (auto owner = std::dynamic_pointer_cast<TOrvObject>(GetOwner()))
            for (const auto &child : owner->Children())
                m_ownerKnewMe = m_ownerKnewMe || child.get() == static_cast<IOrvObject *>(this);
    }

private:
    bool m_ownerKnewMe = false;
};

class IUnrelated : public virtual IOrvObject
{
};

} // namespace

TEST(OrvObject, NameIsTheClassNameUnlessOneIsSet)
{
    auto object = orv::create<TOrvObject>(nullptr);
    EXPECT_EQ(object->GetName(), "TOrvObject");
    object->SetName("configuracao");
    EXPECT_EQ(object->GetName(), "configuracao");
}

TEST(OrvObject, ChildRegistersWithItsOwnerBeforeInitialize)
{
    auto owner = orv::create<TOrvObject>(nullptr);
    auto first = orv::create<TProbe>(owner);
    auto second = orv::create<TProbe>(owner);

    ASSERT_EQ(owner->Children().size(), 2u);
    // Both sides are compared as IOrvObject pointers, since the address of a base part may differ
    // from that of the whole object.
    EXPECT_EQ(owner->Children()[0].get(), static_cast<IOrvObject *>(first.get()));
    EXPECT_EQ(owner->Children()[1].get(), static_cast<IOrvObject *>(second.get()));
    EXPECT_EQ(first->GetOwner().get(), static_cast<IOrvObject *>(owner.get()));
    EXPECT_TRUE(first->OwnerKnewMeAtInitialize());
    EXPECT_EQ(orv::create<TProbe>(nullptr)->GetOwner(), nullptr);
}

TEST(OrvObject, RemovingAChildClearsItsEntryOnceAndKeepsTheLength)
{
    auto owner = orv::create<TOrvObject>(nullptr);
    auto child = orv::create<TOrvObject>(owner);
    auto other = orv::create<TOrvObject>(owner);
    auto stranger = orv::create<TOrvObject>(nullptr);

    // Removal leaves a null entry, so the other children keep their index. Code that walks
    // Children() has to expect nulls.
    owner->RemoveChild(child.get());
    ASSERT_EQ(owner->Children().size(), 2u);
    EXPECT_EQ(owner->Children()[0], nullptr);
    EXPECT_NE(owner->Children()[1], nullptr);

    // Repeating the removal, or naming an object that was never a child, must leave the list as it
    // is.
    owner->RemoveChild(child.get());    // no longer there
    owner->RemoveChild(stranger.get()); // never there
    ASSERT_EQ(owner->Children().size(), 2u);
    EXPECT_EQ(owner->Children()[1].get(), static_cast<IOrvObject *>(other.get()));
}

TEST(OrvObject, OwnerKeepsChildrenAliveButNotTheOtherWayRound)
{
    // Weak pointers watch the objects without keeping them alive; only keptChild holds one beyond
    // the block.
    std::weak_ptr<TOrvObject> watchOwner;
    std::weak_ptr<TOrvObject> watchChild;
    std::shared_ptr<TOrvObject> keptChild;
    {
        auto owner = orv::create<TOrvObject>(nullptr);
        watchOwner = owner;
        watchChild = orv::create<TOrvObject>(owner);
        EXPECT_FALSE(watchChild.expired()); // held by its owner alone
        keptChild = orv::create<TOrvObject>(owner);
    }
    EXPECT_TRUE(watchOwner.expired()); // no cycle keeps the owner
    EXPECT_TRUE(watchChild.expired());
    // A child that outlives its owner gets null from GetOwner, not a dangling pointer.
    EXPECT_EQ(keptChild->GetOwner(), nullptr);
}

TEST(OrvObject, InterfaceCastsAndSupports)
{
    std::shared_ptr<IOrvObject> probe = orv::create<TProbe>(nullptr);
    EXPECT_TRUE(orv::supports<IProbe>(probe));
    EXPECT_FALSE(orv::supports<IUnrelated>(probe));
    EXPECT_NE(orv::interfaceCast<IProbe>(probe), nullptr);
    // The two ways of asking differ on failure: supports answers false, while interfaceCast
    // throws.
    EXPECT_EQ(messageOf([&] { orv::interfaceCast<IUnrelated>(probe); }), "Interface not supported");
}

TEST(OrvObject, OrvRaiseThrowsTheFrameworkExceptionOrTheClassGiven)
{
    try {
        OrvRaise("Falhou");
        FAIL();
    } catch (const EOrvException &e) {
        EXPECT_EQ(e.message(), "Falhou");
        EXPECT_STREQ(e.what(), "Falhou");
    }
    EXPECT_THROW(OrvRaise<EOrvConfig>("x"), EOrvConfig);

    try {
        // In %4.4d the precision pads with zeros, so 7 becomes 0007.
        OrvRaiseFmt(u"Vers\u00E3o %4.4d de %s", {7, QStringLiteral("Zaza")});
        FAIL();
    } catch (const EOrvException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Versão 0007 de Zaza"));
    }
}
