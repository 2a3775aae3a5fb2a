#include "client/archive/records/code_combos.h"

#include "tests/client/support/client_fixture.h"

#include <QLineEdit>

namespace orvane::test {
namespace {

using namespace testing;

class CodeCombos : public ClientTest {};

TEST_F(CodeCombos, AddATypedValueToTheirTable)
{
    logIn();
    QWidget window;
    auto* media = client::codeComboBox("cbMediaShape", "PhotoMediaType", "ShowOrd");
    auto* secret = client::codeComboBox("cbSecretName", "DocSecret", "ID");
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(media);
    layout->addWidget(secret);
    layout->addWidget(new QLineEdit);
    show(window);
    EXPECT_THAT(media->items(), ElementsAre("数码照片", "纸质照片", "底片", "反转片"));

    enter(window, "cbMediaShape", " 玻璃'底片\" ");
    enter(window, "cbSecretName", "A\\级𠀀");
    enter(window, "cbMediaShape", "   ");

    EXPECT_EQ(media->items().last(), "玻璃'底片\"");
    EXPECT_EQ(server.value("select ShowOrd from PhotoMediaType where Name='玻璃''底片\"'"), 5);
    EXPECT_EQ(server.value(Sql("select ID from DocSecret where Name=?", QString::fromUtf8("A\\级𠀀"))), 6);
    EXPECT_EQ(server.count("PhotoMediaType"), 5);
}

} // namespace
} // namespace orvane::test
