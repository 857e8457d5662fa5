#pragma once
// The record sets a script run reads its lessons from: the modes ("RSSubM") and
// the pieces ("RSSubP", or in authoring mode "RSPeca" with "RSOpcao" and
// "RSAni"), opened once per script so that each lesson's text is served from
// memory. Script codes are bound, never pasted into the query.
#include <QtGlobal>

namespace tavelo {
class BD;
}

namespace tavelo::manager {

struct ManagerState;

// "RSSubM": every mode row ordered by lesson (authoring mode, or codigo 0), or
// the modes of script codigo's lessons, grouped by lesson.
void AbreModosRoteiro(BD& bd, const ManagerState& st, qint32 codigo);

// "RSSubP" (or "RSPeca", "RSOpcao", "RSAni" in authoring mode): the sub-pieces
// of script codigo's lessons with their figure, sound and animation and the
// script code as a 14th column.
void AbrePecasRoteiro(BD& bd, const ManagerState& st, qint32 codigo);

}  // namespace tavelo::manager
