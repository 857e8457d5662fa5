#pragma once
// Whether any top-level window of this program is shown. The waits of the
// lesson programs stop a lesson when none is left, and a program ends when
// its last window has gone.
namespace tavelo {

bool anyWindowOpen();

}  // namespace tavelo
