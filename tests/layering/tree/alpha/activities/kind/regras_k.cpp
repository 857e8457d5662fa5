// A kind's rules: the contract is theirs, widgets and the forms kit are not.
#include <QLabel>
#include <QString>
#include "alpha/core/activity_contract.h"
#include "common/ui/kit.h"
