// A sample for the timers' check: a timer that goes with its test.
TEST(Amostra, ComDono) {
  bool veio = false;
  QObject dono;
  QTimer::singleShot(0, &dono, [&] { veio = true; });
}
