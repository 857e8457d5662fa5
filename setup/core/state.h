#pragma once
// The installer's state: none kept between its steps. The installation runs
// in one go from the form's start-up (setup_core.h); the folders still to be
// walked are the walk's own (folder_ops.h).
