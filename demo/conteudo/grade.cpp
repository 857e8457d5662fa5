// The grid exercises ("CRUZADA"): script 9006 "Palavras e contas". A crossword
// whose clues are the shared figures, each speaking its word, with a teaching
// page; a written addition of drawn numbers with its place parts and partial
// results; a clock and tense grid; and a grid whose vowels the pupil marks.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/util/paths.h"
#include "common/util/util_ambiente.h"
#include "demo/conteudo/conteudos.h"
#include "demo/figuras.h"

namespace tavelo::demo::conteudo {

namespace {

constexpr int kRoteiroGrade = 9006;
constexpr int kFiguraFundo = 9161;
const char kDocumento[] = "palavras.htm";

// The grid's background: a sheet of squared paper the size of the grid picture.
QImage fundoDaGrade() {
  return figuras::tela(
      [](QPainter& p) {
        p.fillRect(QRect(0, 0, 580, 435), QColor(255, 250, 235));
        p.setPen(QPen(QColor(210, 225, 245), 1));
        for (int x = 0; x <= 580; x += 15) p.drawLine(x, 0, x, 435);
        for (int y = 0; y <= 435; y += 15) p.drawLine(0, y, 580, y);
      },
      QSize(580, 435));
}

// A clue: the figure in the cell of row r, column c of a 10 x 10 grid.
QString celula(int r, int c) {
  return QStringLiteral("%1/%2&%3/%4")
      .arg((c - 1) * 10)
      .arg(100 - (r - 1) * 10)
      .arg(c * 10)
      .arg(100 - r * 10);
}

// "Given" letters: every character after a "!".
QString dado(const QString& texto) {
  QString r;
  for (QChar c : texto) r += QLatin1Char('!') + c;
  return r;
}

QByteArray paginaDasPalavras() {
  return QStringLiteral(
             "<html><head><meta charset=\"utf-8\"><title>Palavras cruzadas</title></head><body>"
             "<h1>Palavras cruzadas</h1>"
             "<p>Clique em uma figura para ouvir o nome dela. Depois clique na primeira casa da palavra e "
             "escreva. As letras azuis já estão escritas.</p>"
             "<p>Palavras: ESTRELA, FLOR, CASA, BOLA, LUA e SOL.</p></body></html>")
      .toUtf8();
}

}  // namespace

Conteudo grade() {
  Conteudo c;
  c.nome = QStringLiteral("grade");
  c.figuras << Figura{.codigo = kFiguraFundo, .nome = QStringLiteral("fundo_grade"), .desenho = fundoDaGrade};

  // A 10 x 10 crossword (mode 1, each letter judged as it is typed): the down
  // words start on cells of their own, so the grid reads back the same in authoring.
  Aula cruzada{.codigo = 9161,
               .nome = "Palavras cruzadas",
               .tipo = schema::codigo::Cruzada,
               .pecas = {Peca{.peca = 1, .figura = "fundo_grade", .texto = "10/10", .contorno = kDocumento}},
               .modos = {Modo{.atividade = 1, .modo = 1, .figura = true, .som = true}}};
  struct Palavra {
    const char* texto;
    const char* figura;
    int linha, coluna;
  };
  const Palavra palavras[] = {
      {"FL!OR$15$1", "flor", 1, 5},       {"CA!SA$23$1", "casa", 2, 3}, {"B!OLA$27$1", "bola", 2, 7},
      {"ES!TRELA$42$2", "estrela", 5, 1}, {"L!UA$72$2", "lua", 8, 1},   {"S!OL$77$2", "sol", 8, 10},
  };
  int peca = 2;
  for (const Palavra& p : palavras)
    cruzada.pecas << Peca{.peca = peca++,
                          .figura = p.figura,
                          .som = p.figura,
                          .texto = p.texto,
                          .contorno = celula(p.linha, p.coluna)};
  c.aulas << cruzada;

  // 47 + 35 in columns, then the units and the tens added apart (mode 2).
  Aula soma{.codigo = 9162,
            .nome = "Conta de somar",
            .tipo = schema::codigo::Cruzada,
            .modos = {Modo{.atividade = 1, .modo = 2, .figura = false}}};
  const QStringList itensSoma = {
      "<RND>1$16$2",  "<OP+>1$26$2",
      "<RND>1$28$2",  dado("----") + "$38$2",
      "<RES>1$52$2",  dado("Unidades") + "$61$2",
      "<D1U>1$74$2",  "!+$75$2",
      "<D2U>1$76$2",  "!=$78$2",
      "<REU>1$79$2",  dado("Dezenas") + "$85$2",
      "<D1D>1$97$2",  "!+$99$2",
      "<D2D>1$100$2", "!=$102$2",
      "<RED>1$103$2",
  };
  soma.pecas << Peca{.peca = 1, .figura = "fundo_grade", .texto = "10/12"};
  for (int k = 0; k < itensSoma.size(); ++k) soma.pecas << Peca{.peca = k + 2, .texto = itensSoma[k]};
  // The first row says what to do.
  soma.pecas << Peca{.peca = int(itensSoma.size()) + 2, .texto = dado("Faça a conta") + "$1$2"};
  c.aulas << soma;

  // The time now, and the verb by the time: before noon "irei", at noon "vou", after it "fui".
  Aula hora{.codigo = 9163,
            .nome = "Que horas são?",
            .tipo = schema::codigo::Cruzada,
            .modos = {Modo{.atividade = 1, .modo = 2, .figura = false}}};
  const QStringList itensHora = {
      dado("Agora") + "$1$2",
      "<HOR>$7$2",
      dado("Ao meio-dia") + "$25$2",
      dado("eu") + "$37$2",
      "<V12;irei;vou;fui>$41$2",
      dado("ao") + "$45$2",
      dado("parque.") + "$49$2",
      // What to do, under the sentence.
      dado("Complete a") + "$73$2",
      dado("frase.") + "$85$2",
  };
  hora.pecas << Peca{.peca = 1, .figura = "fundo_grade", .som = "sol", .texto = "10/12"};
  for (int k = 0; k < itensHora.size(); ++k) hora.pecas << Peca{.peca = k + 2, .texto = itensHora[k]};
  c.aulas << hora;

  // Every letter shows; the pupil marks the vowels (mode 5).
  Aula vogais{.codigo = 9164,
              .nome = "Marque as vogais",
              .tipo = schema::codigo::Cruzada,
              .modos = {Modo{.atividade = 1, .modo = 5, .figura = false}}};
  vogais.pecas << Peca{.peca = 1, .figura = "fundo_grade", .texto = "10/10"}
               << Peca{.peca = 2, .texto = "C!AS!A$12$2"} << Peca{.peca = 3, .texto = "B!OL!A$32$2"}
               << Peca{.peca = 4, .texto = "L!U!A$52$2"} << Peca{.peca = 5, .texto = "FL!OR$72$2"};
  c.aulas << vogais;

  c.roteiros << Roteiro{.codigo = kRoteiroGrade,
                        .nome = "Palavras e contas",
                        .tema = kTema,
                        .nivel = kNivel,
                        .disciplina = kDisciplina,
                        .aulas = {9161, 9162, 9163, 9164},
                        .figura = "letras",
                        .som = "estrela"};

  // The crossword's teaching page, where its document button looks for it.
  c.passos << Passo{
      QStringLiteral("página da cruzada"), [](const Contexto&, QString* erro) {
        const QString pasta =
            nativePath(utilAmbiente().PastaSistema() + QStringLiteral("\\Tavelo2001\\Arqs"));
        const QString arquivo = pasta + QLatin1Char('/') + QLatin1String(kDocumento);
        if (QFileInfo::exists(arquivo)) return true;
        QFile f(arquivo);
        if (QDir().mkpath(pasta) && f.open(QIODevice::WriteOnly) && f.write(paginaDasPalavras()) > 0)
          return true;
        *erro = QStringLiteral("Não foi possível gravar ") + arquivo;
        return false;
      }};
  return c;
}

}  // namespace tavelo::demo::conteudo
