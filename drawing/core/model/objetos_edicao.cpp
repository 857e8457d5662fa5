// The object store's editing: selection and handles, the hit test, moving,
// resizing and restacking, deletion and undo, and the text-entry box.
#include <QStringList>

#include <cmath>

#include "common/lesson/lesson_numbers.h"
#include "common/util/msgbox.h"
#include "common/util/util_texto.h"
#include "drawing/core/model/numeros.h"
#include "drawing/core/model/objetos.h"

namespace tavelo::drawing {

namespace {

// The order list without any occurrence of the number enclosed in ";".
QString semNumero(QString lista, int id) {
  // The number is wrapped in both separators, so 1 does not match inside ";12;". Replacing it with
  // one ";" keeps the neighbours apart: ";3;1;7;" without 1 becomes ";3;7;".
  const QString n = QLatin1Char(';') + QString::number(id) + QLatin1Char(';');
  while (lista.contains(n)) lista.replace(n, QStringLiteral(";"));
  return lista;
}

// Tag strings of the drawing text typed into a text would shift every later
// value of a saved drawing.
QString semMarcasDigitadas(QString texto) {
  static const char* const marcas[] = {"<DS>", "<OB>", "<CR>", "<A>", "<M>", "<D>", "<O>", "<C>"};
  // Removing one tag can join the halves of another: "<<A>A>" loses its inner "<A>" and leaves
  // "<A>". So the loop repeats until a pass removes nothing.
  for (bool mudou = true; mudou;) {
    mudou = false;
    for (const char* m : marcas) {
      const QString marca = QString::fromLatin1(m);
      if (texto.contains(marca)) {
        texto.remove(marca);
        mudou = true;
      }
    }
  }
  return texto;
}

// Builds the four-corner polygon text taken by PontoNoPoligono. Each corner is rounded with
// arredonda and written as "x/y", and the corners are joined by "&".
QString pontos(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
  auto p = [](double x, double y) {
    return QString::number(qint64(arredonda(x))) + QLatin1Char('/') + QString::number(qint64(arredonda(y)));
  };
  return p(x1, y1) + QLatin1Char('&') + p(x2, y2) + QLatin1Char('&') + p(x3, y3) + QLatin1Char('&') +
         p(x4, y4);
}

}  // namespace

// --- selection and handles ---

void ObjetosDesenho::Seleciona(int id) {
  // Id 0 clears the selection and hides every handle.
  if (id == 0) {
    selecionado_ = 0;
    for (Alca& a : alcas_) a.visivel = false;
    muda();
    return;
  }
  selecionado_ = id;
  const ObjetoDesenho& o = objeto(id);
  const double w = alcaW_, h = alcaH_;
  // w and h are the handle size in drawing units. xm and ym put a handle's top-left corner so that
  // the handle is centred on the box's middle. For example, Xi=100, Xf=300 and w=10 give xm=195,
  // so the handle spans 195 to 205 around 200.
  const double ym = arredonda((o.Yi + o.Yf - h) / 2.0);
  const double xm = arredonda((o.Xi + o.Xf - w) / 2.0);
  // A line gets handles only on its two ends (1 and 2). A box gets handle 1 left of Xi, handle 2
  // at Xf, handle 3 above Yi and handle 4 at Yf.
  if (o.Tipo == tipo::Linha) {
    alcas_[1] = {true, double(o.Xi), double(o.Yi)};
    alcas_[2] = {true, double(o.Xf), double(o.Yf)};
    alcas_[3].visivel = false;
    alcas_[4].visivel = false;
  } else {
    alcas_[1] = {true, o.Xi - w, ym};
    alcas_[2] = {true, double(o.Xf), ym};
    alcas_[3] = {true, xm, o.Yi - h};
    alcas_[4] = {true, xm, double(o.Yf)};
  }
  muda();
}

// --- hit test ---

QString ObjetosDesenho::Procura(double x, double y) {
  QString r;
  // The order list runs from bottom to top. Walking it from the end tests the topmost object
  // first, so the answer lists hits topmost first, comma separated, such as "7,3".
  const QStringList ordem = listaOrdem_.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  for (qsizetype k = ordem.size() - 1; k >= 0; --k) {
    const int id = ordem[k].toInt();
    // Entries outside 1..kMax are skipped rather than indexed.
    if (id < 1 || id > kMax) continue;
    ObjetoDesenho& o = obj(id);
    if (o.Excluido) continue;
    bool acerto = false;
    if (o.Tipo != tipo::Linha) {
      // The inequalities are strict, so a point exactly on a box's edge is a miss.
      acerto = o.Xi < x && x < o.Xf && o.Yi < y && y < o.Yf;
    } else {
      const int dx = std::abs(o.Xf - o.Xi);
      const int dy = std::abs(o.Yf - o.Yi);
      QString poligono;
      // A steep line (dx <= dy) gets a band 10 units to each side in x, reaching 20 units past its
      // ends in y. A flatter line gets a band 20 units to each side in y, reaching 10 units past
      // its ends in x.
      if (dx <= dy) {
        // The swap is made on the stored object, so after a search the line's ends are kept in
        // this order.
        if (o.Yi > o.Yf) {
          std::swap(o.Xi, o.Xf);
          std::swap(o.Yi, o.Yf);
        }
        poligono =
            pontos(o.Xi - 10, o.Yi - 20, o.Xf - 10, o.Yf + 20, o.Xf + 10, o.Yf + 20, o.Xi + 10, o.Yi - 20);
      } else {
        if (o.Xi > o.Xf) {
          std::swap(o.Xi, o.Xf);
          std::swap(o.Yi, o.Yf);
        }
        poligono =
            pontos(o.Xi - 10, o.Yi + 20, o.Xf + 10, o.Yf + 20, o.Xf + 10, o.Yf - 20, o.Xi - 10, o.Yi - 20);
      }
      // The object is a hit when the click lies inside that band polygon.
      acerto = utilTexto().PontoNoPoligono(poligono, x, y);
    }
    if (acerto) r += (r.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(id);
  }
  return r;
}

// --- moving, resizing, order ---

void ObjetosDesenho::Move_Objeto(int id, double& xi, double& yi, double dxi, double dyi) {
  ObjetoDesenho& o = obj(id);
  // A caller value of 0 means "start from the object's own corner". The offset is subtracted, and
  // the new corner is written back to the caller. For example, Xi=200, xi=0 and dxi=15 give 185.
  const double nx = (xi == 0 ? o.Xi : xi) - dxi;
  const double ny = (yi == 0 ? o.Yi : yi) - dyi;
  xi = nx;
  yi = ny;
  if (o.Tipo == tipo::Texto) textoAtual_ = id;
  // Xf and Yf are shifted by the old Xi and Yi before those are overwritten, so the size is kept.
  // Reversing these steps would move only the first corner.
  o.Xf = inteiro16(o.Xf - (o.Xi - nx));
  o.Yf = inteiro16(o.Yf - (o.Yi - ny));
  o.Xi = inteiro16(nx);
  o.Yi = inteiro16(ny);
  muda();
}

void ObjetosDesenho::Reposiciona(int id, double xi, double yi, double xf, double yf) {
  ObjetoDesenho& o = obj(id);
  // A line takes both points as given, with no sorting, so its direction is kept.
  if (o.Tipo == tipo::Linha) {
    o.Xi = inteiro16(xi);
    o.Yi = inteiro16(yi);
    o.Xf = inteiro16(xf);
    o.Yf = inteiro16(yf);
    muda();
    return;
  }
  double esq, dir, topo, base;
  if (o.Tipo == tipo::Quadrado || o.Tipo == tipo::Circulo) {
    // The first point is the centre; the result looks square on the 4:3 area.
    const double dx = std::abs(xf - xi), dy = std::abs(yf - yi);
    // The larger drag distance sets the size. For example, centre (500,500) to (520,600) gives
    // dx=20 and dy=100: top 400, bottom 600, left round(500-75)=425, and right 200*3/4+425=575.
    if (dx < dy) {
      topo = arredonda(yi - dy);
      base = arredonda(dy + yi);
      esq = arredonda(xi - dy * 3 / 4);
      dir = arredonda((base - topo) * 3 / 4 + esq);
    } else {
      esq = arredonda(xi - dx);
      dir = arredonda(dx + xi);
      topo = arredonda(yi - dx * 4 / 3);
      base = arredonda((dir - esq) * 4 / 3 + topo);
    }
  } else {
    // Other shapes sort the corners, so a drag in any direction gives Xi<=Xf and Yi<=Yf.
    esq = arredonda(std::min(xi, xf));
    dir = arredonda(std::max(xi, xf));
    topo = arredonda(std::min(yi, yf));
    base = arredonda(std::max(yi, yf));
  }
  // A text keeps only its top-left corner. Ajusta_Texto works on textoAtual_ (set first) and picks
  // a font size for the dragged width; Xf and Yf then come from the measured caption.
  if (o.Tipo == tipo::Texto) {
    textoAtual_ = id;
    o.Xi = inteiro16(esq);
    o.Yi = inteiro16(topo);
    Ajusta_Texto(dir - esq);
    return;
  }
  o.Xi = inteiro16(esq);
  o.Yi = inteiro16(topo);
  o.Xf = inteiro16(dir);
  o.Yf = inteiro16(base);
  muda();
}

void ObjetosDesenho::Ordem(int id, int acao) {
  // Action 0 raises the object; any other value lowers it. The order list is then made to match:
  // the number moves to the end (top) or the front (bottom), and the list keeps its leading ";".
  if (acao == 0)
    sobe(id);
  else
    desce(id);
  listaOrdem_ = semNumero(listaOrdem_, id);
  if (acao == 0)
    listaOrdem_ += QString::number(id) + QLatin1Char(';');
  else
    listaOrdem_ = QLatin1Char(';') + QString::number(id) + listaOrdem_;
  muda();
}

// --- deletion and undo ---

int ObjetosDesenho::Apaga_Objeto(int id) {
  // excluidos_ holds the ten latest deletions, slot 1 newest. Shifting drops slot 10, so only the
  // last ten can be brought back.
  for (int i = 10; i >= 2; --i) excluidos_[size_t(i)] = excluidos_[size_t(i - 1)];
  excluidos_[1] = id;
  // The object keeps its slot and number and is only flagged and hidden. This lets Volta_Excluido
  // restore it, until Tira_Excluidos packs the slots.
  elem(id).visivel = false;
  obj(id).Excluido = true;
  listaOrdem_ = semNumero(listaOrdem_, id);
  Seleciona(0);
  return 0;
}

bool ObjetosDesenho::Volta_Excluido() {
  const int n = excluidos_[1];
  // An empty history (slot 1 is 0) gives false.
  if (n == 0) return false;
  obj(n).Excluido = false;
  // The entry is popped before the element check, so even a refused restore uses it up.
  for (int i = 1; i <= 9; ++i) excluidos_[size_t(i)] = excluidos_[size_t(i + 1)];
  excluidos_[10] = 0;
  if (!elem(n).existe) {
    // The element was destroyed under the history: the object cannot be shown.
    MsgBox(QStringLiteral("340"), vbOKOnly);
    return false;
  }
  elem(n).visivel = true;
  // A restored object goes to the top of the stack and the end of the order list, not back to its
  // earlier place.
  sobe(n);
  listaOrdem_ += QString::number(n) + QLatin1Char(';');
  Seleciona(n);
  return true;
}

void ObjetosDesenho::Atualiza_Objetos(int primeiro, int ultimo) {
  Seleciona(0);
  textoAtual_ = 0;
  // Bounds out of range widen to the whole range. For example, (1, 0) has ultimo 0 < 1, so ultimo
  // becomes tot_ and every element from 1 is destroyed; objetos_ itself is untouched.
  if (primeiro == 0 || primeiro > tot_) primeiro = 1;
  if (ultimo < primeiro || ultimo > tot_) ultimo = tot_;
  for (int i = primeiro; i <= ultimo; ++i) destroi(i);
  caixa_.visivel = false;
}

void ObjetosDesenho::Tira_Excluidos() {
  // The elements are destroyed first because the numbers are about to change.
  Atualiza_Objetos(1, 0);
  QList<int> novo(kMax + 1, 0);  // old number -> new number
  int n = 0;
  // Packing keeps the relative order. With 2 deleted among 1..3, object 3 moves to slot 2 and
  // novo[3]=2; deleted objects map to 0.
  for (int i = 1; i <= tot_; ++i) {
    if (objetos_[size_t(i)].Excluido) continue;
    ++n;
    novo[i] = n;
    if (n != i) objetos_[size_t(n)] = objetos_[size_t(i)];
  }
  for (int i = n + 1; i <= tot_; ++i) objetos_[size_t(i)] = ObjetoDesenho{};
  tot_ = n;
  QString lista = QStringLiteral(";");
  // The order list is rebuilt with the new numbers, dropping deleted ones.
  for (const QString& s : listaOrdem_.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const int v = s.toInt();
    if (v >= 1 && v <= kMax && novo[v] > 0) lista += QString::number(novo[v]) + QLatin1Char(';');
  }
  listaOrdem_ = lista;
  contadorOrdem_ = tot_;
  // The old numbers in the history no longer name the same objects.
  excluidos_.fill(0);
  muda();
}

int ObjetosDesenho::Apaga() {
  Seleciona(0);
  Atualiza_Objetos(1, 0);
  for (auto& o : objetos_) o = ObjetoDesenho{};
  // Every slot up to kMax is destroyed, not only the first tot_.
  for (int i = 1; i <= kMax; ++i) destroi(i);
  pilha_.clear();
  contadorOrdem_ = 0;
  listaOrdem_ = QStringLiteral(";");
  tot_ = 0;
  // The history named objects that are gone: an undo after clearing has nothing to bring back.
  excluidos_.fill(0);
  TextoNovo = false;
  TextoEmEdicao = false;
  // A text typed but not ended belongs to the drawing cleared, not to the next one.
  caixa_.texto.clear();
  muda();
  return 0;
}

// --- texts ---

void ObjetosDesenho::Mostra_CaixaTexto(double xi, double yi, double xf, double yf, qint32 cor) {
  // The box is kept in drawing units. Its text starts empty, and TextoNovo tells encerraEntrada to
  // add it as a new object.
  caixa_.x = xi;
  caixa_.y = yi;
  caixa_.w = xf - xi;
  caixa_.h = yf - yi;
  caixa_.texto.clear();
  caixa_.visivel = true;
  caixa_.cor = cor;
  TextoNovo = true;
  muda();
}

void ObjetosDesenho::encerraEntrada() {
  // Tags are removed so the typed text cannot break the saved drawing text.
  const QString texto = semMarcasDigitadas(caixa_.texto);
  const double tamanho = caixa_.tamanho;
  if (TextoNovo) {
    // An empty new entry adds nothing. Otherwise the object is as wide as the measured caption, as
    // high as the box, and its detail is "caption;size".
    if (!texto.isEmpty()) {
      const double w = mede(texto, tamanho).width();
      Inclui(tipo::Texto, caixa_.x, caixa_.y, caixa_.x + w, caixa_.y + caixa_.h, caixa_.cor,
             texto + QLatin1Char(';') + lesson::singleText(float(tamanho)), false, nullptr, 0);
    }
  } else if (TextoEmEdicao && textoAtual_ > 0) {
    const int id = textoAtual_;
    ObjetoDesenho& o = obj(id);
    const QSizeF m = mede(texto, tamanho);
    Elemento& e = elem(id);
    e.tamanhoFonte = tamanho;
    e.cor = caixa_.cor;
    e.visivel = true;
    sobe(id);
    o.Xi = inteiro16(caixa_.x);
    o.Yi = inteiro16(caixa_.y);
    o.Xf = inteiro16(caixa_.x + m.width());
    o.Yf = inteiro16(caixa_.y + caixa_.h);
    o.Detalhes = texto + QLatin1Char(';') + lesson::singleText(float(tamanho));
    // abreEdicao loaded the text's own size into the box, so the default of 14 is put back for the
    // next entry.
    caixa_.tamanho = 14;
  }
  // Both flags and the box are cleared whichever branch ran.
  TextoNovo = false;
  TextoEmEdicao = false;
  caixa_.visivel = false;
  // The typed text went into its object: a later end of an entry (the first
  // press on the next drawing, which a loaded text re-arms) finds nothing to add.
  caixa_.texto.clear();
  muda();
}

void ObjetosDesenho::Tira_CaixaTexto() {
  // Also the drawing's first text, while no text has been painted yet.
  if (TextoNovo || TextoEmEdicao) encerraEntrada();
}

void ObjetosDesenho::abreEdicao() {
  // The point is the last press, set by the widget. Only the topmost hit counts, and a non-text
  // hit opens nothing.
  const QString r = Procura(XClicado, YClicado);
  if (r.isEmpty()) return;
  const int id = r.section(QLatin1Char(','), 0, 0).toInt();
  const ObjetoDesenho& o = objeto(id);
  if (o.Tipo != tipo::Texto) return;
  Seleciona(0);
  Elemento& e = elem(id);
  // The element is hidden, so only the entry box shows over it.
  e.visivel = false;
  const QString legenda = legendaTexto(o.Detalhes);
  const QSizeF m = mede(legenda, e.tamanhoFonte);
  caixa_.tamanho = e.tamanhoFonte;
  caixa_.cor = e.cor;
  caixa_.texto = legenda;
  caixa_.x = o.Xi;
  caixa_.y = o.Yi;
  // The box is 100 units wider than the caption, leaving room to type.
  caixa_.w = m.width() + 100;
  caixa_.h = m.height();
  caixa_.visivel = true;
  // These two fields tell encerraEntrada which object to update.
  TextoEmEdicao = true;
  textoAtual_ = id;
  muda();
}

void ObjetosDesenho::Ajusta_Texto(double largura) {
  const int id = textoAtual_;
  if (id < 1) return;
  ObjetoDesenho& o = obj(id);
  Elemento& e = elem(id);
  const QString legenda = legendaTexto(o.Detalhes);
  // A size of 0 or less falls back to 14.
  const double proprio = e.tamanhoFonte > 0 ? e.tamanhoFonte : 14;
  // The font size whose caption width comes closest to the width asked: the
  // text's own size, or one of the sizes 10 to 100 an even step away from it.
  double melhor = proprio;
  double erro = std::abs(mede(legenda, proprio).width() - largura);
  const double base = arredonda(proprio);
  // The start is the smallest size of 10 or more with the same parity as the base: 15 gives 11,
  // 13, …, 99, and 14 gives 10, …, 100. With the strict < below, the own size wins ties.
  for (double s = base - 2 * std::floor((base - 10) / 2); s <= 100; s += 2) {
    if (s < 10) continue;
    const double e2 = std::abs(mede(legenda, s).width() - largura);
    if (e2 < erro) {
      erro = e2;
      melhor = s;
    }
  }
  e.tamanhoFonte = melhor;
  const QSizeF m = mede(legenda, melhor);
  // The bounds follow the chosen font's caption, not the exact width asked.
  o.Xf = inteiro16(o.Xi + m.width());
  o.Yf = inteiro16(o.Yi + m.height());
  o.Detalhes = legenda + QLatin1Char(';') + lesson::singleText(float(melhor));
  muda();
}

}  // namespace tavelo::drawing
