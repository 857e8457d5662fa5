#pragma once
// The installer's command line: it takes none. Where it finds the disc and
// where it installs come from its settings and folders (setup_core.h), never
// from its arguments.
