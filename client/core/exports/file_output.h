// The walk that copies records' stored files into a folder and describes each record beside them.
#pragma once

#include "client/core/files/failure_list.h"
#include "platform/dataset/record.h"

#include <QSet>

namespace orvane::client {

class TFormProgressList;

/// The names of one run, each handed out once, whatever its case.
class UniqueNames {
public:
    using Spelling = std::function<QStringList(const QString& key)>;

    /// The first of `wanted`, `wanted`-2, `wanted`-3, ... that is free. With `spelling`, a key stands for several
    /// names, which must all be free.
    QString claim(const QString& wanted, const Spelling& spelling = {});

private:
    QSet<QString> taken_;
    QHash<QString, int> lastNumber_;
};

/// The format of a folder into which records go. What fails is listed, and the walk goes on.
class OutputFolder {
public:
    /// Where a record goes.
    struct Place {
        QString key;
        QStringList fileNames; ///< one for each of its file rows
    };

    OutputFolder(QString path, QString fileOrder);
    virtual ~OutputFolder() = default;

    /// Copies the files of the records, which need a `DocID`, behind a progress window, and then offers the failure
    /// list. A cancel ends it after the current file.
    void write(const QList<Record>& records);

protected:
    /// `extensions` are those of the record's file rows, in their order.
    virtual Place place(const Record& record, const QStringList& extensions) = 0;
    /// With the names of the files that arrived. After a cancel it comes only if there are any.
    virtual void filesWritten(const QString& /*key*/, const QStringList& /*fileNames*/) {}
    virtual void describe(const Record& record, const QString& key) = 0;
    /// Also comes after a cancel.
    virtual void finish() {}

    /// Runs the step, and lists its failure under that name.
    void attempt(const QString& name, const std::function<void()>& step);
    QString pathOf(const QString& name) const { return path_ + '/' + name; }

    /// key_1.jpg, key_2.tif, ...
    static QStringList numberedNames(const QString& key, const QStringList& extensions);

private:
    void writeRecord(const Record& record, TFormProgressList& progress);

    const QString path_;
    const QString fileOrder_; ///< what follows "order by" for a record's file rows
    FailureList failures_;
};

/// The folder that the operator chooses for an output; empty after a cancel.
QString askForOutputFolder(const QString& preset = {});

} // namespace orvane::client
