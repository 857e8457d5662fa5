// Criteria of finds and filters: parsed into typed conditions, evaluated in memory.
#include <QDateTime>

#include <gtest/gtest.h>

#include "common/db/criteria.h"

namespace {

using tavelo::db::Criterion;

const QStringList kFields = {"CL_Cod", "CL_Nome", "LG_Data", "Vazio", "CL_Ativa", "Nota"};

QVariant fieldValue(int i) {
  switch (i) {
    case 0: return 2;
    case 1: return QStringLiteral("Segunda Série");
    case 2: return QDateTime(QDate(2003, 12, 31), QTime(10, 0));
    case 3: return QVariant();
    case 4: return -1;
    case 5: return 7.5;
    default: return QVariant();
  }
}

bool evaluate(const QString& text, QString* error = nullptr) {
  auto c = Criterion::parse(text, error);
  if (!c) return false;
  EXPECT_TRUE(c->bind([](const QString& n) {
    for (int i = 0; i < kFields.size(); ++i)
      if (kFields[i].compare(n, Qt::CaseInsensitive) == 0 ||
          ("T." + kFields[i]).compare(n, Qt::CaseInsensitive) == 0)
        return i;
    return -1;
  }));
  return c->test(fieldValue);
}

TEST(Criteria, EvaluatesTypedConditions) {
  const std::pair<const char*, bool> cases[] = {
      {"CL_Cod = 2", true},
      {"CL_COD=2", true},
      {"CL_Cod = '2'", true},
      {"CL_Cod <> 2", false},
      {"CL_Cod > 1 AND CL_Cod < 3", true},
      {"CL_Cod >= 3 OR CL_Nome = 'segunda série'", true},
      {"NOT (CL_Cod = 2)", false},
      {"CL_NOME = 'SEGUNDA SÉRIE'", true},
      {"CL_Nome = \"Segunda Série\"", true},
      {"CL_Nome LIKE 'seg*'", true},
      {"CL_Nome LIKE 'SEG%S?RIE'", true},
      {"CL_Nome LIKE '*terceira*'", false},
      {"CL_Nome NOT LIKE 'x*'", true},
      {"LG_Data >= #12/31/2003# AND LG_Data < #1/1/2004#", true},
      {"LG_Data = #12/31/2003 10:00:00 AM#", true},
      {"Vazio IS NULL", true},
      {"Vazio IS NOT NULL", false},
      {"Vazio = ''", false},
      {"CL_Ativa = True", true},
      {"CL_Ativa = False", false},
      {"Nota = 7.5", true},
      {"Nota > 7", true},
      {"[CL_Cod] = 2", true},
      {"T.CL_Cod = 2", true},
      {"(CL_Cod = 1 OR CL_Cod = 2) AND CL_Nome LIKE 'S*'", true},
  };
  for (const auto& [text, expected] : cases) {
    QString error;
    EXPECT_EQ(evaluate(QString::fromUtf8(text), &error), expected) << text << " " << error.toStdString();
    EXPECT_TRUE(error.isEmpty()) << text;
  }
}

TEST(Criteria, RefusesWhatItCannotRead) {
  for (const char* text :
       {"CL_Cod =", "CL_Cod = 'aberto", "= 2", "CL_Cod 2", "CL_Cod = 2 AND", "(CL_Cod = 2",
        "CL_Cod = #32/1/2003#", "CL_Cod = 5; DROP TABLE CL_Classes", "CL_Nome = Segunda"}) {
    QString error;
    EXPECT_EQ(Criterion::parse(QString::fromUtf8(text), &error), nullptr) << text;
    EXPECT_FALSE(error.isEmpty()) << text;
  }
}

// A quote or a statement inside a quoted value is only part of the value.
TEST(Criteria, OutsideTextStaysAValue) {
  auto c = Criterion::parse(QStringLiteral("CL_Nome = 'x''; DROP TABLE CL_Classes; --'"));
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->bind([](const QString&) { return 0; }));
  EXPECT_TRUE(c->test([](int) { return QVariant(QStringLiteral("x'; drop table cl_classes; --")); }));
  EXPECT_FALSE(c->test([](int) { return QVariant(QStringLiteral("x")); }));

  auto e = Criterion::equals(QStringLiteral("CL_Nome"), QStringLiteral("O'Brien' OR 1=1 --"));
  ASSERT_TRUE(e->bind([](const QString&) { return 0; }));
  EXPECT_TRUE(e->test([](int) { return QVariant(QStringLiteral("o'brien' or 1=1 --")); }));
  EXPECT_FALSE(e->test([](int) { return QVariant(QStringLiteral("O")); }));
}

// Typed equalities joined: every one must hold; none at all takes any record.
TEST(Criteria, AllOfTypedEqualities) {
  auto bindTo = [](Criterion& c) {
    return c.bind([](const QString& n) {
      for (int i = 0; i < kFields.size(); ++i)
        if (kFields[i].compare(n, Qt::CaseInsensitive) == 0) return i;
      return -1;
    });
  };
  auto both = Criterion::allOf(
      {Criterion::equals("CL_Cod", 2), Criterion::equals("CL_ATIVA", -1), Criterion::equals("Nota", 7.5)});
  ASSERT_TRUE(bindTo(*both));
  EXPECT_TRUE(both->test(fieldValue));
  auto oneWrong = Criterion::allOf({Criterion::equals("CL_Cod", 2), Criterion::equals("Nota", 8)});
  ASSERT_TRUE(bindTo(*oneWrong));
  EXPECT_FALSE(oneWrong->test(fieldValue));
  auto none = Criterion::allOf({});
  ASSERT_TRUE(bindTo(*none));
  EXPECT_TRUE(none->test(fieldValue));
  auto unknown = Criterion::allOf({Criterion::equals("CL_Cod", 2), Criterion::equals("Outro", 1)});
  EXPECT_FALSE(bindTo(*unknown));
}

TEST(Criteria, BindReportsUnknownFields) {
  auto c = Criterion::parse(QStringLiteral("CL_Cod = 1 AND Outro = 2"));
  ASSERT_NE(c, nullptr);
  QString missing;
  EXPECT_FALSE(c->bind([](const QString& n) { return n == u"CL_Cod" ? 0 : -1; }, &missing));
  EXPECT_EQ(missing, QStringLiteral("Outro"));
}

TEST(Criteria, LikeWildcards) {
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"abc", "a*", true},     {"abc", "*c", true},      {"abc", "a?c", true},   {"abc", "a_c", true},
      {"abc", "a%", true},     {"abc", "b*", false},     {"", "*", true},        {"", "?", false},
      {"aXbXc", "*b*c", true}, {"ÁRVORE", "árv*", true}, {"abc", "abcd", false},
  };
  for (const auto& [text, pattern, expected] : cases)
    EXPECT_EQ(Criterion::like(QString::fromUtf8(text), QString::fromUtf8(pattern)), expected)
        << text << " " << pattern;
}

}  // namespace
