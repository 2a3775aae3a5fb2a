#include "client/core/common/conditions.h"
#include "client/core/common/data_routines.h"
#include "tests/client/support/client_fixture.h"

#include <QComboBox>
#include <QLineEdit>

namespace orvane::test {
namespace {

using namespace testing;

class TypedCriteria : public ClientTest {
protected:
    TypedCriteria()
    {
        for (const char* title : {"50%折扣", "50元", "O'Brien", "照片_1", "照片A1", "x' or '1'='1"})
            addRecord({{"Title", title}, {"PicMan", title == QString("O'Brien") ? "O'Hara" : "张三"}});
        client::setCriterionColumn(title, "Title");
        client::setCriterionColumn(photographer, "PicMan");
        photographer->setEditable(true);
        logIn();
    }

    /// The titles of the records that the panel's criteria find.
    QStringList found(const QString& typedTitle, const QString& typedPhotographer = {})
    {
        title->setText(typedTitle);
        photographer->setEditText(typedPhotographer);
        return client::lookUpTexts(Sql("select Title from DocInpt") + where(client::GetPanelWhereSQL(&panel))
                                   + " order by Title");
    }

    QWidget panel;
    QLineEdit* title = new QLineEdit(&panel);
    QComboBox* photographer = new QComboBox(&panel);
};

TEST_F(TypedCriteria, TakeAnApostropheAsTextAndKeepTheWildcardsThatWereTyped)
{
    EXPECT_THAT(found("'"), ElementsAre("O'Brien", "x' or '1'='1"));
    EXPECT_THAT(found("x' or '1'='1"), ElementsAre("x' or '1'='1"));
    EXPECT_THAT(found("", "O'Hara"), ElementsAre("O'Brien"));
    EXPECT_THAT(found("50%"), ElementsAre("50%折扣", "50元"));
    EXPECT_THAT(found("照片_1"), ElementsAre("照片A1", "照片_1"));
    EXPECT_THAT(found(" 照片 ", "张三"), ElementsAre("照片A1", "照片_1"));
    EXPECT_THAT(found(""), SizeIs(6));
}

} // namespace
} // namespace orvane::test
