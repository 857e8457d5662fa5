#include "player/activities/counting/regras_contagem.h"

#include <QMap>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "common/util/region.h"
#include "common/util/text_routines.h"
#include "player/core/activity_contract.h"

namespace tavelo::player {
namespace {

int inteiroAparado(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::clamp(std::nearbyint(v), -1e9, 1e9));
}

// A count written in a lesson text: the number it begins with; below 0 it is 0.
double contagem(const QString& texto) { return std::max(0.0, leadingNumber(texto)); }

// A whole count of a text.
int contagemInteira(const QString& texto) { return inteiroAparado(contagem(texto)); }

// The strict number of a text (blanks around it allowed, "," or "." as the
// decimal mark); nothing for any other text.
bool numeroEstrito(const QString& texto, double* valor) {
  QString t = texto.trimmed();
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (ok && std::isfinite(v)) *valor = v;
  return ok && std::isfinite(v);
}

// An area as the box fills it: the figures it needs, from the parts of its
// list (a name and how many of it the part takes), or of any kind without one.
struct FiguraNaArea {
  struct Parte {
    QString nome;
    int cabe = 0;
  };
  int precisa = 0;
  std::vector<Parte> partes;  // none: any kind
};

// How many of the figures the pupil has (by name) the areas can take at most,
// each area no more than it needs: a flow from the names through the parts to
// the areas.
int figurasQueCabem(const QMap<QString, int>& tem, const std::vector<FiguraNaArea>& areas) {
  const QStringList nomes = tem.keys();
  std::vector<std::pair<size_t, size_t>> partes;  // (area, part) of a name the pupil has
  for (size_t a = 0; a < areas.size(); ++a)
    for (size_t j = 0; j < areas[a].partes.size(); ++j)
      if (areas[a].partes[j].cabe > 0 && tem.contains(areas[a].partes[j].nome)) partes.push_back({a, j});
  const size_t n = 2 + size_t(nomes.size()) + partes.size() + areas.size();
  const size_t fonte = 0, fim = n - 1, primeiroNome = 1, primeiraParte = primeiroNome + size_t(nomes.size()),
               primeiraArea = primeiraParte + partes.size();
  std::vector<std::vector<long long>> c(n, std::vector<long long>(n, 0));
  for (qsizetype k = 0; k < nomes.size(); ++k) c[fonte][primeiroNome + size_t(k)] = tem.value(nomes[k]);
  for (size_t p = 0; p < partes.size(); ++p) {
    const auto [a, j] = partes[p];
    const long long cabe = areas[a].partes[j].cabe;
    c[primeiroNome + size_t(nomes.indexOf(areas[a].partes[j].nome))][primeiraParte + p] = cabe;
    c[primeiraParte + p][primeiraArea + a] = cabe;
  }
  for (size_t a = 0; a < areas.size(); ++a) {
    c[primeiraArea + a][fim] = std::max(areas[a].precisa, 0);
    if (areas[a].partes.empty())
      for (qsizetype k = 0; k < nomes.size(); ++k) c[primeiroNome + size_t(k)][primeiraArea + a] = 1LL << 40;
  }
  long long total = 0;
  for (;;) {
    // The shortest way with room left from the names' source to the areas' end.
    std::vector<size_t> antes(n, n);
    std::vector<size_t> fila{fonte};
    antes[fonte] = fonte;
    for (size_t i = 0; i < fila.size() && antes[fim] == n; ++i)
      for (size_t v = 0; v < n; ++v)
        if (antes[v] == n && c[fila[i]][v] > 0) {
          antes[v] = fila[i];
          fila.push_back(v);
        }
    if (antes[fim] == n) break;
    long long passa = 1LL << 40;
    for (size_t v = fim; v != fonte; v = antes[v]) passa = std::min(passa, c[antes[v]][v]);
    for (size_t v = fim; v != fonte; v = antes[v]) {
      c[antes[v]][v] -= passa;
      c[v][antes[v]] += passa;
    }
    total += passa;
  }
  return static_cast<int>(std::min<long long>(total, 1000000000));
}

}  // namespace

QString RegrasContagem::Figura::origem() const {
  return QStringLiteral("%1/%2").arg(inteiroAparado(origemX)).arg(inteiroAparado(origemY));
}

bool RegrasContagem::Area::listaVazia() const {
  return std::all_of(nomes.begin(), nomes.end(), [](const QString& n) { return n.isEmpty(); });
}

RegrasContagem::Tela RegrasContagem::montaTela(int atividade) {
  Tela t;
  if (atividade == 1) {
    t.p1 = QRectF(480, 1200, 5025, 5865);
    t.p2 = QRectF(6300, 1200, 5025, 5865);
    t.label = {3720, 480};
    t.t = {7440, 480};
    t.btMais = {480, 180};
    t.label1 = {1680, 180};
    t.tPeca = {1680, 480};
    t.bt1 = {9000, 180};
    t.bt2 = {10200, 180};
  } else {
    t.p1 = QRectF(480, 4140, 10785, 2985);
    t.p2 = QRectF(480, 60, 10785, 2985);
    t.label = {3720, 3420};
    t.t = {7440, 3420};
    t.btMais = {480, 3180};
    t.label1 = {1680, 3180};
    t.tPeca = {1680, 3500};
    t.bt1 = {9000, 3180};
    t.bt2 = {10200, 3180};
  }
  return t;
}

bool RegrasContagem::inicia(int atividade, int modo, const lesson::PieceTable& pecas, int nPecas,
                            const ExisteFigura& existe, QString* mensagem) {
  *this = RegrasContagem();
  atividade_ = atividade;
  modo_ = modo;
  tela_ = montaTela(atividade);
  contagem_ = Texto_Peca(pecas, 1, 2);
  problema_ = Texto_Peca(pecas, 1, 3);
  if (modo >= 3) {
    botaoCerto_ = inteiroAparado(leadingNumber(problema_));
    if (botaoCerto_ == 0) botaoCerto_ = 1;
  }

  const bool livres = modo == 6 || modo == 7;
  for (int i = 1; i <= 2; ++i) {
    for (int k = 1; k <= kTipos; ++k) {
      Tipo& t = tipos_[i][k];
      t.contorno = Poligono_Peca(pecas, i + 1, k);
      t.texto = Texto_Peca(pecas, i + 1, k);
      t.opcao = Opcao_Peca(pecas, i + 1, k);
      t.nomeFigura = Figura_Peca(pecas, i + 1, k);
      if (t.temPontos()) {
        qtdTipo_[i][k] = Conta_Separadores(t.contorno, QStringLiteral("&")) + 1;
        if (livres && !t.opcao.isEmpty()) pecasLivres_ += qtdTipo_[i][k];
      } else {
        qtdTipo_[i][k] = contagemInteira(t.texto);
        // One per kind, not per figure.
        if (livres && !t.opcao.isEmpty()) pecasLivres_ += 1;
      }
    }
  }
  if (modo == 5 || modo == 6 || modo == 7) {
    totalFig_ = kImagensLivres;
    if (modo == 5) pecasLivres_ = Disponiveis();
    if (livres) pecasOpcionais_ = pecasLivres_;
  } else {
    for (int i = 1; i <= 2; ++i)
      for (int k = 1; k <= kTipos; ++k) totalFig_ += qtdTipo_[i][k];
  }

  nAreas_ = std::max(0, nPecas - 3);
  // Area 1 always exists: the whole box when it has no contour.
  const int ultimaArea = std::max(nAreas_, 1);
  areas_.resize(ultimaArea + 1);
  for (int a = 1; a <= ultimaArea; ++a) {
    Area& ar = areas_[a];
    const int item = a + 3;
    ar.contorno = Poligono_Peca(pecas, item, 1);
    for (int j = 1; j <= kMaxNomesArea; ++j) {
      ar.textos[j] = Texto_Peca(pecas, item, j);
      ar.figuras[j] = Figura_Peca(pecas, item, j);
    }
    int n = 1;
    if (!ar.textos[1].isEmpty()) {
      n = 0;
      while (n < kMaxNomesArea && existe(item, n + 1) && !ar.textos[n + 1].isEmpty()) ar.existe[++n] = true;
    }
    for (int j = 1; j <= n; ++j) ar.nomes << ar.figuras[j];
    // Beyond the list, a part that asks for figures: whether its figure is there.
    for (int j = n + 1; j <= kMaxNomesArea; ++j)
      if (contagem(ar.textos[j]) > 0 && !ar.figuras[j].isEmpty()) ar.existe[j] = existe(item, j);
  }
  if (modo == 5 || modo == 6) {
    qtdArea_ = QVector<QVector<int>>(2, QVector<int>(totalFig_ + 1, 0));
  } else {
    qtdArea_ = QVector<QVector<int>>(ultimaArea + 1, QVector<int>(kMaxNomesArea + 1, 0));
  }
  figuras_ = QVector<Figura>(std::max(totalFig_, 0));

  linhas_ = static_cast<int>(tela_.p1.height() / (kAlturaFigura + kMargem));
  colunas_ = static_cast<int>(tela_.p1.width() / (kLarguraFigura + kMargem));
  if (linhas_ == 0 || colunas_ == 0) {
    *mensagem = QStringLiteral("As áreas da figura são superiores às areas da caixa");
    return false;
  }
  // The images of modes 5 to 7 are fixed: a lesson whose figures exceed them
  // cannot be laid out.
  if (totalFig_ == kImagensLivres && tamanhoDoConjunto(false) > kImagensLivres) {
    mensagem->clear();
    recusaDoInicio_ = QStringLiteral("O modo %1 mostra até %2 figuras, e a aula pede %3.")
                          .arg(modo)
                          .arg(kImagensLivres)
                          .arg(tamanhoDoConjunto(false));
    return false;
  }
  return Monta_Figs(false, mensagem);
}

int RegrasContagem::qtdArea(int area, int j) const {
  if (area < 0 || area >= qtdArea_.size() || j < 0 || j >= qtdArea_[area].size()) return 0;
  return qtdArea_[area][j];
}

int& RegrasContagem::qtd(int area, int j) {
  static int fora = 0;
  if (area < 0 || area >= qtdArea_.size() || j < 0 || j >= qtdArea_[area].size()) {
    fora = 0;
    return fora;
  }
  return qtdArea_[area][j];
}

int RegrasContagem::Disponiveis() const {
  int n = 0;
  for (int k = 1; k <= kTipos; ++k) n += qtdTipo_[1][k];
  return n;
}

const RegrasContagem::Area* RegrasContagem::area(int a) const {
  return a >= 1 && a < areas_.size() ? &areas_[a] : nullptr;
}

QString RegrasContagem::Agrupa_Fig_Area(int a) const {
  const Area* ar = area(a);
  if (!ar) return QString();
  QString lista;
  for (const QString& n : ar->nomes) lista += n + QLatin1Char(',');
  return lista;
}

bool RegrasContagem::participa(int figura, int tipo, bool soOpcionais) const {
  return !soOpcionais || (modo_ == 6 && figura == 1 && !tipos_[figura][tipo].opcao.isEmpty());
}

int RegrasContagem::tamanhoDoConjunto(bool soOpcionais) const {
  int n = 0;
  for (int i = 1; i <= 2; ++i)
    for (int k = 1; k <= kTipos; ++k)
      if (participa(i, k, soOpcionais)) n += qtdTipo_[i][k];
  return n;
}

bool RegrasContagem::Monta_Figs(bool soOpcionais, QString* mensagem) {
  for (int i = 1; i <= 2; ++i) {
    for (int k = 1; k <= kTipos; ++k) {
      if (!tipos_[i][k].temPontos() && qtdTipo_[i][k] > linhas_ * colunas_) {
        *mensagem = QStringLiteral("A quantidade de peças passadas na figura") + QString::number(i) +
                    QStringLiteral(
                        " é muito grande para ser acertada automaticamente!\r\nFavor passar as coordenadas.");
        return false;
      }
    }
  }
  for (int i = 1; i <= 2; ++i) {
    int celula = 0;
    for (int k = 1; k <= kTipos; ++k) {
      const Tipo& t = tipos_[i][k];
      if (!participa(i, k, soOpcionais)) continue;
      if (t.temPontos()) {
        coloca_fig2(t.contorno, i, k);
      } else if (!t.texto.isEmpty() || !t.nomeFigura.isEmpty()) {
        coloca_fig(i, celula, qtdTipo_[i][k], k);
        celula += qtdTipo_[i][k];
      }
    }
  }
  return true;
}

RegrasContagem::Figura& RegrasContagem::novaFigura(int figura, int tipo) {
  ++ultimaFig_;
  if (ultimaFig_ >= figuras_.size()) figuras_.resize(ultimaFig_ + 1);
  Figura& f = figuras_[ultimaFig_];
  f = Figura();
  const Tipo& t = tipos_[figura][tipo];
  f.figura = figura;
  f.tipo = tipo;
  f.nome = t.nomeFigura;
  f.tamanhoProprio = t.opcao == QLatin1String("#");
  if (modo_ == 6 && !t.opcao.isEmpty()) f.tag = QStringLiteral("1");
  f.area = figura - 1;  // picture 2's figures start in the box
  f.visivel = true;
  f.habilitada = figura == 1;
  return f;
}

void RegrasContagem::coloca_fig(int figura, int n, int qtdFiguras, int tipo) {
  const QRectF& p = figura == 1 ? tela_.p1 : tela_.p2;
  for (int m = n + 1; m <= n + qtdFiguras; ++m) {
    Figura& f = novaFigura(figura, tipo);
    const int coluna = (m - 1) / linhas_;
    const int linha = (m - 1) % linhas_;
    f.esquerda = f.origemX = p.left() + kMargem + (kLarguraFigura + kMargem) * coluna;
    f.topo = f.origemY = p.top() + kMargem + (kAlturaFigura + kMargem) * linha;
  }
}

void RegrasContagem::coloca_fig2(const QString& lista, int figura, int tipo) {
  const QRectF& p = figura == 1 ? tela_.p1 : tela_.p2;
  for (const QString& ponto : lista.split(QLatin1Char('&'))) {
    Figura& f = novaFigura(figura, tipo);
    const int x = inteiroAparado(leadingNumber(Campo_Texto(ponto, 1, QStringLiteral("/"))));
    const int y = inteiroAparado(leadingNumber(Campo_Texto(ponto, 2, QStringLiteral("/"))));
    // 99 - y: the lessons' y runs to 99 at the picture's top.
    f.esquerda = f.origemX = inteiroAparado(x * p.width() / 100 + p.left() - kLarguraFigura / 2);
    f.topo = f.origemY = inteiroAparado((99 - y) * p.height() / 100 + p.top() - kAlturaFigura / 2);
  }
}

int RegrasContagem::px(int p, double x) const {
  const QRectF& r = p == 1 ? tela_.p1 : tela_.p2;
  return inteiroAparado(99 * (x - r.left()) / r.width());
}

int RegrasContagem::py(int p, double y) const {
  const QRectF& r = p == 1 ? tela_.p1 : tela_.p2;
  return inteiroAparado(99 - 99 * (y - r.top()) / r.height());
}

int RegrasContagem::Area_Do_Ponto(double x, double y) const {
  const Area* primeira = area(1);
  if (!primeira || primeira->contorno.isEmpty()) return 1;
  for (int a = 1; a <= nAreas_; ++a) {
    if (Dentro_Poligono(areas_[a].contorno, static_cast<float>(x), static_cast<float>(y))) return a;
  }
  return 0;
}

int RegrasContagem::posicaoNaLista(int a, const QString& nome) const {
  const Area* ar = area(a);
  if (!ar) return 0;
  for (int j = 0; j < ar->nomes.size(); ++j)
    if (ar->nomes[j] == nome) return j + 1;
  return 0;
}

bool RegrasContagem::confereFigura(int fig, int a) const {
  const Area* ar = area(a);
  if (!ar || fig < 0 || fig >= figuras_.size()) return false;
  if (ar->listaVazia()) return contagem(ar->textos[1]) > qtdArea(a, 1);
  const QString& nome = figuras_[fig].nome;
  if (Indice_Campo(nome, Agrupa_Fig_Area(a), QStringLiteral(",")) == 0) return false;
  // A name found only inside a longer one, or in other letters, has no counter.
  const int j = posicaoNaLista(a, nome);
  if (j == 0) return false;
  if (modo_ == 5 || modo_ == 6) return qtdArea(a, j) < totalFig_;
  return contagem(ar->textos[j]) > qtdArea(a, j);
}

bool RegrasContagem::areasCompletas() const {
  for (int a = 1; a <= nAreas_; ++a) {
    const Area& ar = areas_[a];
    if (ar.listaVazia()) {
      if (qtdArea(a, 1) != contagemInteira(ar.textos[1])) return false;
    } else {
      int tem = 0;
      double pede = 0;
      for (int j = 1; j <= kMaxNomesArea; ++j) {
        tem += qtdArea(a, j);
        pede += contagem(ar.textos[j]);
      }
      if (tem != inteiroAparado(pede)) return false;
    }
  }
  return true;
}

void RegrasContagem::contaNaArea(int a) {
  const Area* ar = area(a);
  if (!ar) return;
  if (ar->listaVazia()) {
    ++qtd(a, 1);
    return;
  }
  const int j = posicaoNaLista(a, figuras_[figAtual_].nome);
  if (j > 0) ++qtd(a, j);
}

void RegrasContagem::descontaDaArea(int a) {
  const Area* ar = area(a);
  if (!ar) return;
  const int j = ar->listaVazia() ? 1 : posicaoNaLista(a, figuras_[figAtual_].nome);
  if (j > 0 && qtd(a, j) > 0) --qtd(a, j);
}

RegrasContagem::Pega RegrasContagem::pega(int f, double largura, double altura) {
  Pega p;
  if (f < 0 || f >= figuras_.size()) return p;
  figAtual_ = f;
  deslocX_ = inteiroAparado(largura / 2);
  deslocY_ = inteiroAparado(altura / 2);
  figuras_[f].largura = largura;
  figuras_[f].altura = altura;
  p.mostraLixeira = modo_ == 5 && leadingNumber(figuras_[f].tag) == 1;
  return p;
}

void RegrasContagem::arrasta(double x, double y) {
  if (figAtual_ < 0 || figAtual_ >= figuras_.size()) return;
  figuras_[figAtual_].esquerda = x - deslocX_;
  figuras_[figAtual_].topo = y - deslocY_;
}

void RegrasContagem::Posicao_Inicial() {
  Figura& f = figuras_[figAtual_];
  f.esquerda = f.origemX;
  f.topo = f.origemY;
  f.area = 0;
  f.habilitada = true;
}

void RegrasContagem::afasta(int area) {
  Figura& f = figuras_[figAtual_];
  const QRectF caixa = tela_.p2;
  const auto ocupa = [&](const QRectF& r) {
    // A figure shown in the box, other than the one carried.
    for (int k = 0; k < figuras_.size(); ++k) {
      const Figura& o = figuras_[k];
      if (k == figAtual_ || !o.visivel) continue;
      const QRectF outra(o.esquerda, o.topo, o.largura, o.altura);
      if (caixa.intersects(outra) && r.intersects(outra)) return true;
    }
    return false;
  };
  const auto serve = [&](const QRectF& r) {
    if (!caixa.contains(r)) return false;
    if (area > 0 && Area_Do_Ponto(px(2, r.center().x()), py(2, r.center().y())) != area) return false;
    return !ocupa(r);
  };
  const QRectF aqui(f.esquerda, f.topo, f.largura, f.altura);
  if (!ocupa(aqui)) return;
  // Spots around the drop, nearest first, in steps of a fifth of the figure.
  const double passoX = std::max(1.0, f.largura / 5), passoY = std::max(1.0, f.altura / 5);
  const int voltas = static_cast<int>(std::ceil(std::max(caixa.width() / passoX, caixa.height() / passoY)));
  QRectF melhor;
  double menor = -1;
  for (int i = -voltas; i <= voltas; ++i) {
    for (int j = -voltas; j <= voltas; ++j) {
      const QRectF r = aqui.translated(i * passoX, j * passoY);
      const double d = std::hypot(i * passoX, j * passoY);
      if ((menor < 0 || d < menor) && serve(r)) {
        menor = d;
        melhor = r;
      }
    }
  }
  if (menor < 0) return;
  f.esquerda = melhor.left();
  f.topo = melhor.top();
}

RegrasContagem::Queda RegrasContagem::solta(double x, double y, bool naLixeira) {
  Queda q;
  if (figAtual_ < 0 || figAtual_ >= figuras_.size()) return q;
  Figura& f = figuras_[figAtual_];
  // The figure lies where it is dropped, also when no move came before the
  // drop: left where it was, it would still show in the tray.
  arrasta(x, y);
  auto puniErro = [&] {
    q.beep = q.erro = q.casa = true;
    Posicao_Inicial();
  };

  if (modo_ == 6) {
    const int x1 = px(1, x), y1 = py(1, y), x2 = px(2, x), y2 = py(2, y);
    if (x1 > 0 && x1 < 99 && y1 > 0 && y1 < 99) {
      q.marca = 11;
      if (f.area == 1) {
        if (f.tag == QLatin1String("1")) {
          ++pecasLivres_;
          --pecasUsadas_;
        }
        f.area = 0;
      }
    } else if (x2 > 0 && x2 < 99 && y2 > 0 && y2 < 99) {
      q.marca = 12;
      afasta(0);
      if (f.area == 0) {
        if (!caixaCerta_) caixaCerta_ = Confere_Peca_Area(1);
        if (f.tag == QLatin1String("1")) {
          --pecasLivres_;
          ++pecasUsadas_;
        }
        f.area = 1;
      }
    } else {
      // Only a piece in use leaves the count of pieces used.
      if (f.area == 1 && f.tag == QLatin1String("1")) {
        ++pecasLivres_;
        --pecasUsadas_;
      }
      puniErro();
    }
    return q;
  }

  // Every drop's point is taken, a figure carried out of the box's too.
  const int dx = px(2, x), dy = py(2, y);
  const bool dentro = dx >= 0 && dx <= 99 && dy >= 0 && dy <= 99;
  // A figure carried again from the box: mode 5's pieces in use, and mode 7's
  // figures, which the pupil may take back before the check mark (one too
  // many, kept, would make the box wrong for good).
  const bool daCaixa = (modo_ == 5 && leadingNumber(f.tag) == 1) || (modo_ == 7 && f.area == 1);
  if (!dentro && !daCaixa) {
    puniErro();
    return q;
  }
  if (daCaixa && naLixeira) {
    q.escondeFigura = q.escondeLixeira = true;
    f.visivel = false;
    --pecasLivres_;
  }
  const int a = dentro ? Area_Do_Ponto(dx, dy) : 0;
  const bool certo = modo_ >= 1 && modo_ <= 4 ? Confere_Peca_Area(a) : a == 1;
  if (!certo) {
    q.marca = 13;
    q.beep = true;
    if (modo_ == 5) {
      if (daCaixa) {
        --pecasUsadas_;
        q.escondeLixeira = true;
        f.tag = QStringLiteral("0");
        // Out of the box it is a free piece again (one laid in the bin was
        // counted out above).
        ++pecasLivres_;
      }
    } else if (daCaixa) {
      // Taken back out of the box: it leaves the count, and no answer is recorded.
      descontaDaArea(1);
    } else {
      q.erro = true;
    }
    q.casa = true;
    Posicao_Inicial();
    return q;
  }
  q.marca = 12;
  // Each figure in the box shows on its own spot: one dropped over another
  // would hide it, and the pupil would count what is not seen.
  afasta(a);
  if (modo_ == 5) {
    if (!daCaixa) {
      ++pecasUsadas_;
      --pecasLivres_;
      f.tag = QStringLiteral("1");
    }
    return q;
  }
  // Moved within the box: it was counted when it came.
  if (daCaixa) return q;
  if (modo_ == 7) {
    f.area = 1;
  } else {
    f.habilitada = false;
  }
  if (modo_ <= 4 || modo_ == 7) contaNaArea(a);
  if (modo_ <= 3 && areasCompletas()) {
    q.acerto = q.completa = completa_ = true;
    q.pedeDigitacao = modo_ == 1;
    for (Figura& g : figuras_) g.habilitada = false;
  }
  return q;
}

RegrasContagem::Queda RegrasContagem::clica(int f) {
  Queda q;
  if (f < 0 || f >= figuras_.size()) return q;
  // A figure already in the box counts once: clicked again it is no answer.
  if (figuras_[f].area == 1) return q;
  figAtual_ = f;
  if (!Confere_Peca_Area(1)) {
    q.erro = true;
    return q;
  }
  // The contour's first point is taken as twips inside the box, as the
  // lessons of this mode were written.
  const QString primeiro = Campo_Texto(area(1) ? area(1)->contorno : QString(), 1, QStringLiteral("&"));
  figuras_[f].esquerda =
      tela_.p2.left() + inteiroAparado(leadingNumber(Campo_Texto(primeiro, 1, QStringLiteral("/"))));
  figuras_[f].topo =
      tela_.p2.top() + inteiroAparado(leadingNumber(Campo_Texto(primeiro, 2, QStringLiteral("/"))));
  figuras_[f].area = 1;
  q.acerto = true;
  return q;
}

bool RegrasContagem::Bt_Click(int index) const {
  if (index != botaoCerto_) return false;
  if (modo_ == 5) return pecasUsadas_ == contagemInteira(contagem_);
  if (modo_ == 6) return caixaCerta_;
  if (modo_ == 7) return caixaPorTipo();
  return areasCompletas();
}

bool RegrasContagem::caixaPorTipo() const {
  // The figures the pupil put into the box (area 1, the only one its drops
  // reach), by kind.
  QMap<QString, int> tem;
  int total = 0;
  for (int f = 0; f <= ultimaFig_ && f < figuras_.size(); ++f) {
    const Figura& g = figuras_[f];
    if (g.figura != 1 || !g.visivel || g.area != 1) continue;
    ++tem[g.nome];
    ++total;
  }
  for (int a = 2; a <= nAreas_; ++a) {
    for (const QString& t : areas_[a].textos)
      if (contagemInteira(t) != 0) return false;
  }
  const Area& caixa = areas_[1];
  if (caixa.listaVazia()) return total == contagemInteira(caixa.textos[1]);
  // Each kind asked in its number, and no figure of a kind the box does not ask.
  QMap<QString, double> pede;
  for (int j = 1; j <= caixa.nomes.size(); ++j) pede[caixa.nomes[j - 1]] += contagem(caixa.textos[j]);
  for (auto i = tem.cbegin(); i != tem.cend(); ++i)
    if (!pede.contains(i.key())) return false;
  for (auto i = pede.cbegin(); i != pede.cend(); ++i)
    if (tem.value(i.key()) != inteiroAparado(i.value())) return false;
  return true;
}

bool RegrasContagem::BtMais_Click() {
  const int cnt = modo_ == 6 ? pecasOpcionais_ : Disponiveis();
  const bool soOpcionais = modo_ != 5;
  const int tamanho = tamanhoDoConjunto(soOpcionais);
  if (pecasLivres_ != 0 || tamanho == 0 || ultimaFig_ + 1 + tamanho > totalFig_) return false;
  QString mensagem;
  if (!Monta_Figs(soOpcionais, &mensagem)) return false;
  pecasLivres_ = cnt;
  return true;
}

bool RegrasContagem::restaCliqueCerto() const {
  for (int f = 0; f <= ultimaFig_ && f < figuras_.size(); ++f) {
    const Figura& g = figuras_[f];
    if (g.figura == 1 && g.visivel && g.habilitada && g.area == 0 && confereFigura(f, 1)) return true;
  }
  return false;
}

QString RegrasContagem::recusa() const {
  if (!recusaDoInicio_.isEmpty()) return recusaDoInicio_;
  // The buttons each mode shows: 4 the check mark and the X, 5 to 7 the check mark.
  const int botoes = modo_ == 4 ? 2 : (modo_ >= 5 && modo_ <= 7 ? 1 : 0);
  if (botoes > 0 && (botaoCerto_ < 1 || botaoCerto_ > botoes)) {
    return QStringLiteral("O texto do problema \"%1\" pede o botão %2, que o modo %3 não mostra: %4.")
        .arg(problema_, QString::number(botaoCerto_), QString::number(modo_),
             botoes == 2 ? QStringLiteral("ele mostra os botões 1 e 2")
                         : QStringLiteral("ele mostra só o botão 1"));
  }
  if (const QString r = recusaDasListas(); !r.isEmpty()) return r;
  return recusaDasFiguras();
}

QString RegrasContagem::recusaDasListas() const {
  if (modo_ < 1 || modo_ > 4) return QString();
  // The box is full when each area holds the sum of its parts' counts; only
  // the first part of each name the list holds is ever filled.
  for (int a = 1; a <= nAreas_; ++a) {
    const Area& ar = areas_[a];
    if (ar.listaVazia()) continue;
    for (int j = 1; j <= kMaxNomesArea; ++j) {
      if (contagem(ar.textos[j]) <= 0) continue;
      if (j <= ar.nomes.size()) {
        const int primeira = posicaoNaLista(a, ar.nomes[j - 1]);
        if (primeira == j) continue;
        return QStringLiteral(
                   "A área %1 pede a figura \"%2\" duas vezes (partes %3 e %4): a caixa nunca fica "
                   "completa.")
            .arg(QString::number(a), ar.nomes[j - 1], QString::number(primeira), QString::number(j));
      }
      if (ar.figuras[j].isEmpty())
        return QStringLiteral(
                   "A área %1 pede figuras na parte %2, que não tem figura: a caixa nunca fica completa.")
            .arg(a)
            .arg(j);
      if (!ar.existe[j])
        return QStringLiteral("A área %1 pede a figura \"%2\", que não existe: a caixa nunca fica completa.")
            .arg(QString::number(a), ar.figuras[j]);
      // The part where the list stops: the first without its quantity, or without its figure's file.
      const int k = ar.textos[1].isEmpty() ? 1 : int(ar.nomes.size()) + 1;
      return QStringLiteral(
                 "A área %1 pede a figura \"%2\" na parte %3, depois da parte %4, que não tem a sua "
                 "figura ou a sua quantidade: a caixa nunca fica completa.")
          .arg(QString::number(a), ar.figuras[j], QString::number(j), QString::number(k));
    }
  }
  return QString();
}

bool RegrasContagem::naTela(int f) const {
  if (f < 0 || f >= figuras_.size()) return false;
  const Figura& g = figuras_[f];
  return QRectF(g.esquerda, g.topo, g.largura, g.altura).intersects(QRectF(0, 0, kLarguraForm, kAlturaForm));
}

QString RegrasContagem::foraDaTela(const QList<int>& quais) const {
  // Numbered as the pupil counts picture 1's figures: in the order they are laid.
  QStringList numeros;
  bool aDireita = true;
  for (int f : quais) {
    int n = 0;
    for (int k = 0; k <= f && k < figuras_.size(); ++k)
      if (figuras_[k].figura == 1) ++n;
    numeros << QString::number(n);
    aDireita = aDireita && figuras_[f].esquerda >= kLarguraForm;
  }
  const bool uma = numeros.size() == 1;
  const QString lista =
      uma ? numeros.first()
          : numeros.mid(0, numeros.size() - 1).join(QStringLiteral(", ")) + " e " + numeros.last();
  QString texto = (uma ? QStringLiteral("A figura %1 da figura 1 fica %2, onde o aluno não a alcança")
                       : QStringLiteral("As figuras %1 da figura 1 ficam %2, onde o aluno não as alcança"))
                      .arg(lista, aDireita ? QStringLiteral("além da borda direita da tela")
                                           : QStringLiteral("fora da tela"));
  // The automatic grid lays the figures it has no cell for in further columns.
  int naGrade = 0;
  for (int k = 1; k <= kTipos; ++k) {
    const Tipo& t = tipos_[1][k];
    if (!t.temPontos() && (!t.texto.isEmpty() || !t.nomeFigura.isEmpty())) naGrade += qtdTipo_[1][k];
  }
  if (naGrade > linhas_ * colunas_)
    texto += QStringLiteral(": a grade da figura 1 tem %1 lugares, e a aula põe %2 figuras nela")
                 .arg(linhas_ * colunas_)
                 .arg(naGrade);
  return texto + QLatin1Char('.');
}

QString RegrasContagem::recusaDasFiguras() const {
  // The figures the pupil can move (picture 1's on the form), and those laid
  // beyond it, which she never picks up.
  QList<int> movidas, longe;
  for (int f = 0; f <= ultimaFig_ && f < figuras_.size(); ++f) {
    if (figuras_[f].figura == 1 && figuras_[f].visivel) (naTela(f) ? movidas : longe) << f;
  }
  // The figures of a list laid beyond the form, told after a refusal; nothing when none.
  const auto porque = [&](const std::function<bool(int)>& conta) {
    QList<int> quais;
    for (int f : longe)
      if (conta(f)) quais << f;
    return quais.isEmpty() ? QString() : QLatin1Char(' ') + foraDaTela(quais);
  };
  const auto algumaServe = [&](int a) {
    return std::any_of(movidas.begin(), movidas.end(), [&](int f) { return confereFigura(f, a); });
  };
  // A drop lands in area a: the whole box when area 1 has no contour (and
  // then only area 1), else the first area whose contour holds the drop's
  // point, a whole percent of the box: an area the ones before it cover
  // takes no drop, and one whose contour holds no such point takes none.
  const bool semContorno = !area(1) || area(1)->contorno.isEmpty();
  QSet<int> alcancadas{1}, comPontos{1};
  if (!semContorno) {
    alcancadas.clear();
    comPontos.clear();
    std::vector<RegiaoLida> regioes;
    for (int a = 1; a <= nAreas_; ++a) regioes.emplace_back(areas_[a].contorno);
    for (int y = 0; y <= 99; ++y) {
      for (int x = 0; x <= 99; ++x) {
        bool primeira = true;
        for (int a = 1; a <= nAreas_; ++a) {
          if (!regioes[size_t(a - 1)].contem(float(x), float(y))) continue;
          if (primeira) alcancadas.insert(a);
          primeira = false;
          comPontos.insert(a);
        }
      }
    }
  }
  const auto inalcancavel = [&](int a) {
    if (alcancadas.contains(a)) return QString();
    if (semContorno)
      return QStringLiteral(
                 "A área 1 não tem contorno e recebe toda figura solta na caixa: nenhuma figura chega na "
                 "área %1.")
          .arg(a);
    return comPontos.contains(a)
               ? QStringLiteral("A área %1 fica coberta pelas áreas antes dela: nenhuma figura chega nela.")
                     .arg(a)
               : QStringLiteral("A área %1 não cerca nenhum ponto da caixa: nenhuma figura chega nela.")
                     .arg(a);
  };
  // A click puts the figure in the box: no drop is needed, but the lesson
  // ends only once each figure that belongs there is clicked.
  if (modo_ >= 8) {
    if (const QString longeDaCaixa = porque([&](int f) { return confereFigura(f, 1); });
        !longeDaCaixa.isEmpty())
      return QStringLiteral("Cada figura que pertence à caixa (a área 1) precisa do seu clique.") +
             longeDaCaixa;
    return restaCliqueCerto()
               ? QString()
               : QStringLiteral(
                     "Nenhuma figura para clicar pertence à caixa (a área 1): nenhum clique é certo.");
  }
  if (modo_ == 6)
    return algumaServe(1)
               ? QString()
               : QStringLiteral(
                     "Nenhuma figura para levar pertence à caixa (a área 1): a caixa nunca fica certa.") +
                     porque([&](int f) { return confereFigura(f, 1); });
  if (modo_ == 5) {
    const int pede = contagemInteira(contagem_);
    if (pede < 1)
      return QStringLiteral("O texto da contagem \"%1\" não pede nenhuma peça: a contagem nunca fica certa.")
          .arg(contagem_);
    if (movidas.isEmpty())
      return QStringLiteral("Não há figuras para levar à caixa.") + porque([](int) { return true; });
    if (const QString r = inalcancavel(1); !r.isEmpty()) return r;
    // "Mais Peça" lays the next set once every free piece is used or thrown
    // away, while the images last: a piece beyond the form never is, and no
    // set follows the first.
    const int porConjunto = static_cast<int>(movidas.size());
    if (!longe.isEmpty()) {
      if (pede <= porConjunto) return QString();
      return QStringLiteral("O texto da contagem \"%1\" pede %2 peças, e só há %3 para levar.")
                 .arg(contagem_)
                 .arg(pede)
                 .arg(porConjunto) +
             porque([](int) { return true; });
    }
    const int conjuntos = kImagensLivres / std::max(tamanhoDoConjunto(false), 1);
    if (pede <= conjuntos * porConjunto) return QString();
    return QStringLiteral(
               "O texto da contagem \"%1\" pede %2 peças, e as %3 figuras do modo 5 só dão %4: %5 vezes as "
               "%6 peças da figura 1.")
        .arg(contagem_)
        .arg(pede)
        .arg(kImagensLivres)
        .arg(conjuntos * porConjunto)
        .arg(conjuntos)
        .arg(porConjunto);
  }
  // Modes 1 and 2 end with the count, which a text that is no number never matches.
  double numero = 0;
  if (modo_ <= 2 && !numeroEstrito(contagem_, &numero))
    return QStringLiteral("O texto da contagem \"%1\" não é um número: a contagem digitada nunca é certa.")
        .arg(contagem_);
  // Mode 7 judges the box alone, and a count in any part of another area
  // (within its list or beyond it) keeps the box wrong for good.
  if (modo_ == 7) {
    for (int a = 2; a <= nAreas_; ++a) {
      for (int j = 1; j <= kMaxNomesArea; ++j) {
        if (const int n = contagemInteira(areas_[a].textos[j]); n != 0)
          return QStringLiteral("No modo 7 só a área 1 recebe figuras, e a área %1 pede %2 na sua parte %3.")
              .arg(a)
              .arg(n)
              .arg(j);
      }
    }
  }
  // Modes 1 to 4 and 7: every figure asked for, by name or of any kind, in
  // the box's own sums: an area with a list is full at the rounded sum of its
  // parts' numbers, each part taking figures while its number is above the
  // ones it holds (mode 7: each kind at the rounded sum of its parts).
  QMap<QString, int> temPorNome, pedePorNome;
  for (int f : movidas) ++temPorNome[figuras_[f].nome];
  int pedeQualquer = 0, pedeTotal = 0;
  // Modes 1 to 4, a list with a part that is no whole number: its parts may
  // hold other numbers than their own, and only the areas' sums are asked.
  bool partesLivres = false;
  std::vector<FiguraNaArea> porParte;
  for (int a = 1; a <= nAreas_; ++a) {
    const Area& ar = areas_[a];
    int pede = 0;
    if (ar.listaVazia()) {
      pede = contagemInteira(ar.textos[1]);
      pedeQualquer += pede;
      porParte.push_back({pede, {}});
    } else {
      double soma = 0;
      FiguraNaArea area{0, {}};
      QMap<QString, double> porNome;
      for (int j = 1; j <= ar.nomes.size(); ++j) {
        const double n = contagem(ar.textos[j]);
        soma += n;
        porNome[ar.nomes[j - 1]] += n;
        area.partes.push_back({ar.nomes[j - 1], static_cast<int>(std::min(std::ceil(n), 1e9))});
        partesLivres = partesLivres || (modo_ != 7 && n != std::floor(n));
      }
      int pedeNomes = 0;
      for (auto i = porNome.cbegin(); i != porNome.cend(); ++i) {
        pedePorNome[i.key()] += inteiroAparado(i.value());
        pedeNomes += inteiroAparado(i.value());
      }
      pede = modo_ == 7 ? pedeNomes : inteiroAparado(soma);
      area.precisa = pede;
      porParte.push_back(area);
    }
    if (pede == 0) continue;
    if (const QString r = inalcancavel(a); !r.isEmpty()) return r;
    pedeTotal += pede;
  }
  if (pedeTotal == 0) return QStringLiteral("Nenhuma área pede figuras: a caixa nunca recebe uma figura.");
  if (partesLivres) {
    const int cabem = figurasQueCabem(temPorNome, porParte);
    if (cabem >= pedeTotal) return QString();
    return QStringLiteral(
               "As áreas pedem %1 figuras ao todo, e das figuras para levar só %2 cabem nas suas "
               "partes.")
               .arg(pedeTotal)
               .arg(cabem) +
           porque([](int) { return true; });
  }
  int nomeados = 0;
  for (auto i = pedePorNome.cbegin(); i != pedePorNome.cend(); ++i) {
    const int tem = temPorNome.value(i.key());
    if (i.value() > tem)
      return QStringLiteral("A caixa pede %1 da figura \"%2\", e só há %3 para levar.")
                 .arg(QString::number(i.value()), i.key(), QString::number(tem)) +
             porque([&](int f) { return figuras_[f].nome == i.key(); });
    nomeados += i.value();
  }
  const int sobram = static_cast<int>(movidas.size()) - nomeados;
  if (pedeQualquer > sobram)
    return QStringLiteral("As áreas sem lista pedem %1 figuras de qualquer tipo, e só sobram %2 para levar.")
               .arg(pedeQualquer)
               .arg(std::max(sobram, 0)) +
           porque([](int) { return true; });
  return QString();
}

RegrasContagem::Contagem RegrasContagem::confere_texto(const QString& digitado) const {
  if (digitado.isEmpty()) return Contagem::Vazia;
  double esperado = 0;
  // A count that is no number matches nothing typed.
  if (!numeroEstrito(contagem_, &esperado)) return Contagem::Errada;
  // Typed as the count is written: "," or "." as the decimal mark.
  return Valor_Decimal(digitado) == esperado ? Contagem::Certa : Contagem::Errada;
}

}  // namespace tavelo::player
