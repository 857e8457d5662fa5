/*
 * Builds the authoring editor's field widgets at positions in twips and fills them from the
 * lesson. The small makers create a label, a read-only name box that asks for a context menu, a
 * plain text box, or a "..." button. linhasDeCampo and criaCamposDasPecas place these in rows or
 * across six piece frames and hand back the created widgets through pointers and arrays the caller
 * owns. abreMenuDaPeca records in a shared int which piece opened a menu before
 * QuadroMontagem::abre shows it. The figure and lesson helpers read names through PlayerServices.
 */
#include "player/activities/spatial/authoring/campos.h"

#include <algorithm>

#include "common/ui/controles.h"
#include "common/util/paths.h"
#include "player/activities/shared/controles.h"
#include "player/activities/shared/geometria.h"
#include "player/activities/spatial/authoring/quadro_montagem.h"
#include "player/core/activity_contract.h"

namespace tavelo::player {

QLabel* rotuloDeCampo(QWidget* pai, const QString& texto, double esquerda, double topo, double largura) {
  auto* l = new QLabel(texto, pai);
  setTwipsGeometry(l, esquerda, topo, largura, 255);
  return l;
}

QLineEdit* caixaDeNome(QWidget* pai, const QString& nome, double esquerda, double topo, double largura) {
  QLineEdit* c = caixaDeTexto(pai, nome, esquerda, topo, largura);
  // Read-only, so a name changes only through its menu; the custom policy makes a right click emit
  // customContextMenuRequested instead of showing the edit menu.
  c->setReadOnly(true);
  c->setContextMenuPolicy(Qt::CustomContextMenu);
  return c;
}

QLineEdit* caixaDeTexto(QWidget* pai, const QString& nome, double esquerda, double topo, double largura) {
  auto* c = new QLineEdit(pai);
  c->setObjectName(nome);
  setTwipsGeometry(c, esquerda, topo, largura, 315);
  return c;
}

QPushButton* botaoDeMenu(QWidget* pai, const QString& nome, double esquerda, double topo) {
  return formButton(pai, nome, QStringLiteral("..."), esquerda, topo, 375, 315);
}

QString nomeMostrado(const QString& arquivo) {
  if (arquivo.isEmpty()) return QString();
  // Either slash counts as a separator; with neither, lastIndexOf gives -1 and mid(0) keeps the
  // whole string. "Arqs\casa.bmp" gives "casa", and "a.b/c" gives "c", because the dot is searched
  // for only after the last separator.
  const qsizetype barra =
      std::max(arquivo.lastIndexOf(QLatin1Char('\\')), arquivo.lastIndexOf(QLatin1Char('/')));
  const QString nome = arquivo.mid(barra + 1);
  const qsizetype ponto = nome.lastIndexOf(QLatin1Char('.'));
  return ponto < 0 ? nome : nome.left(ponto);
}

double linhasDeCampo(QWidget* frame, std::initializer_list<LinhaDeCampo> linhas) {
  // Rows start 330 twips down and are 390 apart, with each box and button 30 above its label;
  // three rows return 1500, the top of the next row.
  double y = 330;
  for (const LinhaDeCampo& l : linhas) {
    rotuloDeCampo(frame, QString::fromUtf8(l.rotulo), 3720, y, 1455);
    *l.c = caixaDeNome(frame, QString::fromUtf8(l.caixa), 5220, y - 30, 1815);
    *l.b = botaoDeMenu(frame, QString::fromUtf8(l.botao), 7080, y - 30);
    y += 390;
  }
  return y;
}

QComboBox* escolhaDeCampo(QWidget* frame, const QString& rotulo, const QString& nome, double topo,
                          const QStringList& itens) {
  rotuloDeCampo(frame, rotulo, 3720, topo, 1455);
  auto* c = new QComboBox(frame);
  c->setObjectName(nome);
  setTwipsGeometry(c, 5220, topo - 30, 1020, 330);
  c->addItems(itens);
  return c;
}

void criaCamposDasPecas(const QVector<QGroupBox*>& frames, double topo, double altura, const QString& figura,
                        const QString& som, const QString& rotuloTempo, const CamposDasPecas& campos) {
  // frames is read at indices 1 to 6, so it must hold at least seven entries.
  numeraDe1(6, campos.figura, campos.botaoFigura, campos.som, campos.botaoSom, campos.tempo);
  for (int k = 1; k <= 6; ++k) {
    QGroupBox* p = frames[k];
    // The frames are 1815 wide on a 1920 step: piece 1 sits at left 240 and piece 6 at 9840.
    setTwipsGeometry(p, 240 + (k - 1) * 1920, topo, 1815, altura);
    const auto nome = [k](const char* tipo, const QString& campo) {
      // Each name joins a prefix with the field name, and arrayName adds the piece number k.
      return arrayName(QLatin1String(tipo) + campo, k);
    };
    rotuloDeCampo(p, QStringLiteral("Figura:"), 120, 300, 1575);
    campos.figura[k] = caixaDeNome(p, nome("Txt_", figura), 120, 540, 1200);
    campos.botaoFigura[k] = botaoDeMenu(p, nome("Cmd_", figura), 1380, 540);
    rotuloDeCampo(p, QStringLiteral("Som:"), 120, 930, 1575);
    campos.som[k] = caixaDeNome(p, nome("Txt_", som), 120, 1170, 1200);
    campos.botaoSom[k] = botaoDeMenu(p, nome("Cmd_", som), 1380, 1170);
    rotuloDeCampo(p, rotuloTempo, 120, 1590, 600);
    campos.tempo[k] = caixaDeTexto(p, nome("Txt_", QStringLiteral("Velocidade")), 720, 1560, 975);
  }
}

void abreMenuDaPeca(QPushButton* botao, int* atual, int k, QMenu* const* menu) {
  // The int and the menu pointer are read only when the button is clicked, so both must outlive
  // the button, and the menu may be created after this connection.
  QObject::connect(botao, &QPushButton::clicked, botao, [atual, k, menu] {
    *atual = k;
    QuadroMontagem::abre(*menu);
  });
}

void abreMenuDaPeca(QLineEdit* caixa, int* atual, int k, QMenu* const* menu) {
  QObject::connect(caixa, &QWidget::customContextMenuRequested, caixa, [atual, k, menu] {
    *atual = k;
    QuadroMontagem::abre(*menu);
  });
}

QPixmap figuraDoNome(PlayerServices& s, const QString& nome) {
  // An empty name gives a null pixmap without asking the services, and so does an empty path
  // returned by them.
  const QString arquivo = nome.isEmpty() ? QString() : s.Caminho_Figura_Nucleo(nome);
  return arquivo.isEmpty() ? QPixmap() : QPixmap(nativePath(arquivo));
}

void mostraFiguraDoNome(QLabel* onde, PlayerServices& s, const QString& nome) {
  const QPixmap imagem = figuraDoNome(s, nome);
  if (imagem.isNull()) {
    onde->clear();
  } else {
    onde->setPixmap(imagem);
  }
}

void preencheCamposDaLicao(const CamposDaLicao& c, PlayerServices& s) {
  const int v = s.Valor_Peca(1, 1);
  // A lesson value outside the combo's range leaves it with no selection (-1).
  c.somContinuo->setCurrentIndex(v >= 0 && v < c.somContinuo->count() ? v : -1);
  // Piece 1's figures 1 and 2 fill the background and final boxes, and its sounds 1 and 2 fill the
  // start and end sound boxes; each box shows the bare file name.
  c.fundo->setText(nomeMostrado(s.Caminho_Figura_Peca(1, 1)));
  c.final->setText(nomeMostrado(s.Caminho_Figura_Peca(1, 2)));
  c.somInicial->setText(nomeMostrado(s.Som_Peca(1, 1)));
  c.somFinal->setText(nomeMostrado(s.Som_Peca(1, 2)));
}

}  // namespace tavelo::player
