#pragma once
#include <QString>
#include <QtWidgets/QLabel>
