#include "tests/client/support/client_fixture.h"

#include "platform/base/text.h"

#include <QApplication>

namespace orvane::test {
namespace {

QVariantMap merged(QVariantMap defaults, const QVariantMap& columns)
{
    defaults.insert(columns);
    return defaults;
}

} // namespace

ClientTest::ClientTest(db::Engine engine)
    : server(engine)
{
    server.execute("delete from DocClass");
    addClass("01", "风景");
    addClass("01.02", "湖泊");
    addClass("02", "人物");
}

void ClientTest::logIn(const QString& address)
{
    client_.emplace(user, address.isEmpty() ? server.address() : address, "admin", adminPassword);
}

qint64 ClientTest::logInAs(const TestUser& account, const QString& address)
{
    const qint64 key = server.addUser(account);
    client_.emplace(user, address.isEmpty() ? server.address() : address, account.loginName, account.password);
    return key;
}

void ClientTest::inDialog(const QString& item, const QString& window, const QString& closer,
                          const std::function<void(QWidget&)>& work)
{
    user.onDialog(window, [=](QWidget& shown) {
        work(shown);
        if (shown.isVisible())
            click(shown, closer);
    });
    click(main(), item);
}

void ClientTest::exitClient()
{
    user.answer(Answer::Yes);
    click(main(), "ItemExit");
    if (main().isVisible())
        throw Error("the main window stayed open");
    client_.reset();
}

void ClientTest::selectNode(const QString& text)
{
    QTreeWidgetItem* node = main().tree().GetNode(text);
    if (!node)
        throw Error("the tree has no node " + text);
    main().tree().setCurrentItem(node);
    settle();
}

void ClientTest::listAllRecords()
{
    main().records().DoSQL(Sql());
    settle();
}

QStringList ClientTest::listed(const QString& field) const
{
    QStringList texts;
    for (const Record& row : dm().ClientDS1.records())
        texts << row.text(field);
    return texts;
}

void ClientTest::cancelWhen(const std::function<bool()>& condition)
{
    canceller_.callOnTimeout([this, condition] {
        QWidget* progress = QApplication::activeModalWidget();
        if (progress && progress->objectName().startsWith("FormProgress") && condition()) {
            canceller_.stop();
            click(*progress, "BtnCancel");
        }
    });
    canceller_.start();
}

void ClientTest::selectRecords(const QList<int>& positions)
{
    const QString field = main().records().grid().columns().first().field;
    Qt::KeyboardModifiers modifiers;
    for (const int position : positions)
        clickCell(main(), "DBGridPhoto", position, field, std::exchange(modifiers, Qt::ControlModifier));
}

qint64 ClientTest::addRecord(const QVariantMap& columns)
{
    const int number = ++recordsAdded_;
    return server.insert("Doc", merged({{"SerialNo", number},
                                        {"QueryNo", "01-" + zeroPadded(number, 5)},
                                        {"Title", QString("照片%1").arg(number)},
                                        {"ClassCode", "01"},
                                        {"StatusID", statusKey()}},
                                       columns));
}

void ClientTest::addRecords(int count, const QVariantMap& columns)
{
    db::Transaction transaction(server.database());
    for (int added = 0; added < count; ++added)
        addRecord(columns);
    transaction.commit();
}

QString ClientTest::addAttachment(qint64 record, const QByteArray& content, const QString& extension,
                                  const QVariantMap& columns)
{
    const QString name = QString("200001\\file%1.%2").arg(++filesAdded_).arg(extension);
    server.storeFile(name, content);
    server.insert("DocAttrib", merged({{"DocID", record},
                                       {"PhotoFile", name},
                                       {"FileFormat", extension},
                                       {"FileSize", content.size()},
                                       {"Property", client::ArchiveCopy},
                                       {"IsDefault", server.count("DocAttrib", equals("DocID", record)) == 0}},
                                      columns));
    return name;
}

qint64 ClientTest::addVolume(const QString& number, const QVariantMap& columns)
{
    return server.insert("DocDocm", merged({{"DocmNo", number}, {"DocmType", "P"}}, columns));
}

qint64 ClientTest::addGroup(const QString& number, const QVariantMap& columns)
{
    return server.insert("DocGroup", merged({{"GroupNo", number}, {"YearNum", number.left(4)}}, columns));
}

void ClientTest::addClass(const QString& code, const QString& name)
{
    const QString above =
        server.value(Sql("select ClassFullName from DocClass where ClassCode=?", code.section('.', 0, -2))).toString();
    server.execute(Sql("insert into DocClass(ClassCode,ClassName,ClassFullName,ClassType) values(?,?,?,'P')", code,
                       name, above.isEmpty() ? name : above + '\\' + name));
}

qint64 ClientTest::statusKey(const QString& name)
{
    return server.value(Sql("select ID from DocStatus where Name=?", name)).toLongLong();
}

} // namespace orvane::test
