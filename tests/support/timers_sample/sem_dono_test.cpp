// A sample for the timers' check: a timer with no context object.
TEST(Amostra, SemDono) {
  bool veio = false;
  QTimer::singleShot(0, [&] { veio = true; });
}
