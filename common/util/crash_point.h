#pragma once
// Where a test kills the program in the middle of a write, as a power cut
// would: TAVELO_CRASH_AT names the point ("after-commit"), or the point and
// the how-manieth time it is reached ("after-commit#2"). SIGKILL runs no
// handler and tidies nothing.
namespace tavelo {

void crashPoint(const char* point);

}  // namespace tavelo
