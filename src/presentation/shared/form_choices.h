#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lumarest {

// The two-way choices the forms hand to their view models, named so that a
// call says which side it means (a bare true or false does not).

namespace AccountOwner {
Q_NAMESPACE
QML_ELEMENT
enum Owner { Own, Third };
Q_ENUM_NS(Owner)
}  // namespace AccountOwner

namespace DebtDirection {
Q_NAMESPACE
QML_ELEMENT
enum Direction { OwedByMe, OwedToMe };
Q_ENUM_NS(Direction)
}  // namespace DebtDirection

namespace ChargeKind {
Q_NAMESPACE
QML_ELEMENT
enum Kind { Fixed, Installment };
Q_ENUM_NS(Kind)
}  // namespace ChargeKind

namespace ChargeMode {
Q_NAMESPACE
QML_ELEMENT
enum Mode { Manual, Automatic };
Q_ENUM_NS(Mode)
}  // namespace ChargeMode

}  // namespace lumarest
