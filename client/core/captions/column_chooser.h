// The dialog in which the operator picks and orders the columns of a list.
#pragma once

#include "platform/widgets/form.h"

class QListWidget;

namespace orvane::client {

class TFromQrySeleFields : public Form {
public:
    /// Both are captions; those of `offered` that are not `shown` stand on the left.
    TFromQrySeleFields(const QStringList& shown, const QStringList& offered);

    QStringList chosen() const;

private:
    QPushButton* moveButton(const QString& name, const QString& caption, const QString& hint, QListWidget* from,
                            void (TFromQrySeleFields::*move)(QListWidget*));
    QListWidget* otherThan(const QListWidget* list) const { return list == SrcList ? DstList : SrcList; }
    void MoveSelected(QListWidget* from);
    void moveAll(QListWidget* from);
    void shift(int places);
    void OKBtnClick();

    QListWidget* const SrcList;
    QListWidget* const DstList;
};

} // namespace orvane::client
