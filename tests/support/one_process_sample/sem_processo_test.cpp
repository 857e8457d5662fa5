// A test that stays in its process.
TEST(SemProcesso, Adds) { EXPECT_EQ(1 + 1, 2); }
