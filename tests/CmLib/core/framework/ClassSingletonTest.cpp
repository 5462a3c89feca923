/*
 * Checks that a holder builds its object through the registered factory on the first request,
 * shares it from then on, and raises its constructor's message while no class is registered.
 */
#include "CmLib/core/framework/ClassSingleton.h"
#include "tests/CmLib/core/framework/ExceptionMessage.h"

#include <gtest/gtest.h>

namespace {

struct Service
{
    virtual ~Service() = default;
    virtual int kind() const { return 1; }
};

struct OtherService : Service
{
    int kind() const override { return 2; }
};

} // namespace

TEST(ClassSingleton, FailsUntilAClassIsRegisteredThenKeepsOneInstance)
{
    orv::ClassSingleton<Service> holder(QStringLiteral("OrvConfig Class is undefined"));
    EXPECT_EQ(messageOf([&] { holder.instance(); }), "OrvConfig Class is undefined");

    int made = 0;
    holder.setClass([&] { ++made; return std::make_shared<Service>(); });
    auto first = holder.instance();
    EXPECT_EQ(holder.instance(), first);
    EXPECT_EQ(made, 1);

    // A later registration does not replace the instance that exists.
    holder.setClass([] { return std::make_shared<OtherService>(); });
    EXPECT_EQ(holder.instance(), first);
    EXPECT_EQ(holder.instance()->kind(), 1);

    // reset() drops the instance but keeps the latest registration, so the next request builds an
    // OtherService.
    holder.reset();
    EXPECT_EQ(holder.instance()->kind(), 2);
}
