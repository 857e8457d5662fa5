// A sample the reads check passes: the result is looked at.
bool clean(BD& bd) { return bd.openWithParameters({}); }
