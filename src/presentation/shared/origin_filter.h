#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumarest {

// The transactions list's origin: one account's or one card's transactions,
// or (both empty) all of them. One per run, kept while the user moves between
// screens (ScreenContext owns it).
class OriginFilter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the ScreenContext")
    Q_PROPERTY(QString account READ account NOTIFY changed)
    Q_PROPERTY(QString card READ card NOTIFY changed)

public:
    using QObject::QObject;

    // An empty text is an absent part.
    QString account() const { return account_; }
    QString card() const { return card_; }
    bool isEmpty() const { return account_.isEmpty() && card_.isEmpty(); }

    void set(const QString& account, const QString& card) {
        if (account == account_ && card == card_) return;
        account_ = account;
        card_ = card;
        emit changed();
    }

signals:
    void changed();

private:
    QString account_;
    QString card_;
};

}  // namespace lumarest
