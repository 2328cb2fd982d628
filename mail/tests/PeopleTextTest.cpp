#include "mail/PeopleText.h"

#include <gtest/gtest.h>

namespace fdx {
namespace {

TEST(PeopleTextTest, JoinsWithSeparatorsWithinTheLimit)
{
    const struct {
        QStringList names;
        qsizetype limit;
        QString expected;
    } cases[] = {
        { { "A", "B", "C" }, 248, "A; B; C" },
        { {}, 248, "" },
        { { "", "B", "" }, 248, "B" },
        // The last name is cut to the room left.
        { { "Ann", "Bob" }, 7, "Ann; Bo" },
        { { "Annabel" }, 4, "Anna" },
        // A separator that would leave no room for a character of the next name stays out.
        { { "Ann", "Bob" }, 5, "Ann" },
        { { "Ann", "Bob" }, 6, "Ann; B" },
        { { "Ann", "Bob", "Cy" }, 8, "Ann; Bob" },
        // Half a surrogate pair is never left at the cut.
        { { QString::fromUtf8("Ab\xF0\x9F\x98\x80") }, 3, "Ab" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names.join(u'|').toStdString() + " / " + std::to_string(c.limit));
        EXPECT_EQ(JoinPeople(c.names, c.limit), c.expected);
    }
}

} // namespace
} // namespace fdx
