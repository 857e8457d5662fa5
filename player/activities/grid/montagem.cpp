#include "player/activities/grid/montagem.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/lesson/marcas_texto.h"
#include "common/util/picker_answer.h"
#include "common/util/text_routines.h"
#include "player/activities/grid/marcadores.h"
#include "player/activities/grid/palavra.h"
#include "player/core/activity_contract.h"

namespace tavelo::player::grade {

namespace {

// The leading whole number of a text, 0 without one or beyond 32 bits.
qint64 numeroInicial(const QString& texto) {
  const double v = leadingNumber(texto);
  if (!std::isfinite(v) || std::fabs(v) > 2147483647.0) return 0;
  return static_cast<qint64>(std::trunc(v));
}

QString letras(bool texto, bool figura, bool som) {
  QString s;
  if (texto) s += QLatin1Char('T');
  if (figura) s += QLatin1Char('F');
  if (som) s += QLatin1Char('S');
  return s;
}

}  // namespace

// ---- Mode entries -------------------------------------------------------------------

QString entradaDoModo(const lesson::ModoAula& modo) {
  const QString l = letras(modo.ComTexto, modo.ComFigura, modo.ComSom);
  QString entrada = QLatin1Char(' ') + QString::number(modo.CodModo);
  if (!l.isEmpty()) entrada += QLatin1Char('-') + l;
  return entrada;
}

QString entradaDoOk(const QString& modo, bool texto, bool figura, bool som) {
  return modo + QLatin1Char('-') + letras(texto, figura, som);
}

lesson::ModoAula modoDaEntrada(const QString& entrada, int atividade) {
  lesson::ModoAula m;
  m.CodAtividade = static_cast<qint16>(atividade);
  m.CodModo = static_cast<qint16>(std::clamp<qint64>(numeroInicial(entrada), -32768, 32767));
  m.ComTexto = entrada.contains(QLatin1Char('T'));
  m.ComFigura = entrada.contains(QLatin1Char('F'));
  m.ComSom = entrada.contains(QLatin1Char('S'));
  return m;
}

// ---- Size and type lists ------------------------------------------------------------------

QStringList listaDeColunas(const QStringList& atual, bool extendido) {
  QStringList lista = atual;
  if (extendido) {
    while (lista.size() < 21) lista << QString::number(10 + lista.size());
  } else {
    while (lista.size() > 11) lista.removeLast();
  }
  return lista;
}

// ---- The picker's answers -------------------------------------------------------------------

RespostaSeletor leResposta(const QString& texto) {
  RespostaSeletor r;
  r.caminho = seletor::arquivoDaResposta(texto);
  r.numero = seletor::codigoDaResposta(texto);
  QString nome = r.caminho;
  nome = nome.mid(std::max(nome.lastIndexOf(QLatin1Char('\\')), nome.lastIndexOf(QLatin1Char('/'))) + 1);
  nome = nome.mid(nome.lastIndexOf(QLatin1Char(':')) + 1);
  r.nome = nome.section(QLatin1Char('.'), 0, 0);
  return r;
}

std::optional<AulaAnexada> leAulaAnexada(const QString& texto) {
  const qsizetype tab = texto.indexOf(QLatin1Char('\t'));
  if (texto.isEmpty() || tab < 0) return std::nullopt;
  const QString codigo = texto.mid(tab + 1);
  const qint64 numero = numeroInicial(codigo);
  if (numero <= 0) return std::nullopt;
  return AulaAnexada{texto.left(tab), codigo, static_cast<qint32>(numero)};
}

bool fundoAceito(const RespostaSeletor& r, const QString& texto) {
  return !texto.isEmpty() && !r.caminho.isEmpty() &&
         !r.caminho.right(3).toUpper().endsWith(QLatin1String("WAV"));
}

// ---- Harvest ----------------------------------------------------------------------------

QString PalavraGrade::texto() const {
  return Palavra + QLatin1Char('$') + QString::number(Inicio) + QLatin1Char('$') + QString::number(Direcao);
}

GradeCarregada GradeCarregada::registra(const ModeloCelulas& celulas, std::vector<QString> itens) {
  GradeCarregada g;
  g.colunas = celulas.geometria().Colunas();
  for (int k = 0; k <= celulas.maiorCriada(); ++k)
    g.celulas.push_back(celulas.existe(k) ? celulas.celula(k) : Celula{});
  g.itens = std::move(itens);
  return g;
}

bool GradeCarregada::vale(const ModeloCelulas& celulas) const {
  // Rows added or taken away keep every cell's number; other columns do not.
  const Geometria& g = celulas.geometria();
  return colunas >= 1 && colunas == g.Colunas() && celulas.maiorCriada() >= g.Celulas();
}

const Celula& GradeCarregada::celula(qint64 i) const {
  static const Celula nunca{};
  return i >= 0 && i < qint64(celulas.size()) ? celulas[size_t(i)] : nunca;
}

namespace {

// One letter of a laid item: its cell (outside the grid when not 1 to the
// cell count), its character (empty for a "!" that ends the word) and its mark.
struct LetraPosta {
  qint64 celula = 0;
  QString letra;
  bool dada = false;
};

// The item's letters where the grid lays them (Monta_Grade's walk).
std::vector<LetraPosta> letrasPostas(const Palavra& p, int colunas) {
  std::vector<LetraPosta> letras;
  if (!p.inicio) return letras;
  const int passo = p.passo(colunas);
  qint64 pos = *p.inicio;
  for (qsizetype j = 0; j < p.letras.size(); ++j) {
    LetraPosta l{pos, QString(), p.letras[j] == QLatin1Char('!')};
    if (l.dada) ++j;
    if (j < p.letras.size()) l.letra = p.letras[j];
    letras.push_back(l);
    pos += passo;
  }
  return letras;
}

QString comMarcas(const QString& letra, bool dada) { return dada ? QLatin1Char('!') + letra : letra; }

}  // namespace

std::vector<PalavraGrade> colhePalavras(const ModeloCelulas& celulas, const GradeCarregada* carga) {
  const Geometria& g = celulas.geometria();
  const int linhas = g.Linhas(), colunas = g.Colunas();
  std::vector<PalavraGrade> palavras;
  if (linhas < 1 || colunas < 1 || g.Celulas() > MaxCelulas) return palavras;
  const int total = static_cast<int>(g.Celulas());
  // Each cell is taken at most once by a word of each direction.
  std::vector<char> tomadaA(static_cast<size_t>(total) + 1, 0), tomadaD(tomadaA.size(), 0);
  auto tomada = [&](int dir) -> std::vector<char>& { return dir == 2 ? tomadaA : tomadaD; };

  auto naGrade = [&](qint64 k) { return k >= 1 && k <= total; };
  auto texto = [&](qint64 k) {
    return naGrade(k) && celulas.existe(int(k)) ? celulas.celula(int(k)).texto : QString();
  };
  auto codigo = [&](int k) { return celulas.existe(k) ? direcaoDe(celulas.celula(k).esperado) : 0; };
  // A letter typed in one direction only belongs to no word of the other.
  auto admite = [&](int k, int dir) { return codigo(k) != (dir == 2 ? 1 : 2); };
  auto letra = [&](int k, int dir) { return comMarcas(texto(k), celulas.dadaNaDirecao(k, dir)); };

  // ---- The items as they were laid ----
  struct Pendente {
    int item;
    int dir;
    std::vector<int> celulas;  // its cells on the grid, in order
  };
  std::vector<Pendente> pendentes;
  if (carga && carga->vale(celulas)) {
    for (size_t k = 1; k < carga->itens.size(); ++k) {
      const QString& t = carga->itens[k];
      if (t.isEmpty()) continue;
      const Palavra p = lePalavra(t);
      const int dir = p.atravessa() ? 2 : 1;
      const std::vector<LetraPosta> postas = letrasPostas(p, colunas);
      auto comoPosta = [&](int i) {
        const Celula& antes = carga->celula(i);
        return antes.texto == texto(i) && dadaNaDirecao(antes, dir) == celulas.dadaNaDirecao(i, dir);
      };
      QString palavra;
      bool intacta = true, apagada = false;
      std::vector<int> proprias;
      for (const LetraPosta& l : postas) {
        if (!naGrade(l.celula)) {
          palavra += comMarcas(l.letra, l.dada);
          continue;
        }
        const int i = int(l.celula);
        proprias.push_back(i);
        if (comoPosta(i)) {
          palavra += comMarcas(l.letra, l.dada);
        } else if (texto(i).isEmpty()) {
          apagada = true;
        } else {
          intacta = false;
          palavra += letra(i, dir);
        }
      }
      if (proprias.empty()) continue;
      // A letter typed in the word's direction beside one of its ends, where
      // none stood, lengthens it.
      auto alonga = [&](int i, int delta) {
        const int lin = g.linhaDe(i) + (dir == 1 ? delta : 0), col = g.colunaDe(i) + (dir == 2 ? delta : 0);
        if (lin < 1 || lin > linhas || col < 1 || col > colunas) return false;
        const int n = g.Raster(lin, col);
        return carga->celula(n).texto.isEmpty() && !texto(n).isEmpty() && admite(n, dir);
      };
      const bool primeiraPosta = naGrade(postas.front().celula), ultimaPosta = naGrade(postas.back().celula);
      if (apagada || (primeiraPosta && alonga(proprias.front(), -1)) ||
          (ultimaPosta && alonga(proprias.back(), 1))) {
        pendentes.push_back(Pendente{int(k), dir, proprias});
        continue;
      }
      for (int i : proprias) tomada(dir)[size_t(i)] = 1;
      palavras.push_back(PalavraGrade{escreveLetras(palavra), dir, p.inicio.value_or(0), int(k), intacta});
    }
  }

  // ---- The scan ----
  // A word of a direction goes on into cell n.
  auto continua = [&](int n, int dir) {
    return !texto(n).isEmpty() && admite(n, dir) && !tomada(dir)[size_t(n)];
  };
  std::vector<PalavraGrade> lidas;
  std::vector<std::vector<int>> celulasLidas;
  // Monta_Palavras: the word that starts at cell `celula`, row lin, column col, in direction dir.
  auto monta = [&](int celula, int col, int lin, int dir) {
    QString palavra = letra(celula, dir);
    std::vector<int> suas{celula};
    tomada(dir)[size_t(celula)] = 1;
    for (int j = (dir == 2 ? col : lin); j < (dir == 2 ? colunas : linhas); ++j) {
      const int n = dir == 2 ? g.Raster(lin, j + 1) : g.Raster(j + 1, col);
      if (!continua(n, dir)) break;
      palavra += letra(n, dir);
      tomada(dir)[size_t(n)] = 1;
      suas.push_back(n);
    }
    lidas.push_back(PalavraGrade{escreveLetras(palavra), dir, celula});
    celulasLidas.push_back(std::move(suas));
  };
  for (int r = 1; r <= linhas; ++r) {
    for (int c = 1; c <= colunas; ++c) {
      const int k = g.Raster(r, c);
      if (texto(k).isEmpty()) continue;
      const int cod = codigo(k);
      const bool livre = tomadaA[size_t(k)] == 0 && tomadaD[size_t(k)] == 0;
      const bool cruzando = tomadaA[size_t(k)] == 0 && admite(k, 2) && c < colunas && continua(k + 1, 2);
      const bool descendo = tomadaD[size_t(k)] == 0 && admite(k, 1) && r < linhas &&
                            continua(g.Raster(r + 1, c), 1) && (cod == 1 || cod == 3 || (livre && !cruzando));
      if (cruzando) monta(k, c, r, 2);
      if (descendo) monta(k, c, r, 1);
      if (!cruzando && !descendo && livre) {
        tomadaA[size_t(k)] = 1;
        lidas.push_back(PalavraGrade{escreveLetras(letra(k, 2)), 2, k});
        celulasLidas.push_back({k});
      }
    }
  }

  // An item left to the scan takes the scanned word of its direction that
  // overlaps it (the one through its first cell first); a word of one letter
  // has no direction of its own.
  for (const Pendente& p : pendentes) {
    int achada = -1;
    for (size_t w = 0; w < lidas.size(); ++w) {
      if (lidas[w].Item != 0) continue;
      const std::vector<int>& suas = celulasLidas[w];
      if (lidas[w].Direcao != p.dir && suas.size() > 1) continue;
      const bool pelaPrimeira = std::find(suas.begin(), suas.end(), p.celulas.front()) != suas.end();
      const bool cruza =
          std::find_first_of(suas.begin(), suas.end(), p.celulas.begin(), p.celulas.end()) != suas.end();
      if (pelaPrimeira) {
        achada = int(w);
        break;
      }
      if (cruza && achada < 0) achada = int(w);
    }
    if (achada < 0) continue;
    lidas[size_t(achada)].Item = p.item;
    if (celulasLidas[size_t(achada)].size() == 1) lidas[size_t(achada)].Direcao = p.dir;
  }
  palavras.insert(palavras.end(), lidas.begin(), lidas.end());
  // In reading order: the new words pair with the lesson's items in it.
  std::stable_sort(palavras.begin(), palavras.end(), [](const PalavraGrade& a, const PalavraGrade& b) {
    return a.Inicio != b.Inicio ? a.Inicio < b.Inicio : a.Direcao > b.Direcao;
  });
  return palavras;
}

bool temMarcadores(const QString& textoItem) { return temMarcador(textoItem); }

// ---- What the lesson cannot carry -------------------------------------------------------

const QStringList& marcasDaGrade() {
  // "@", "`" and "~" the lesson's reader changes: a word is cut at "@", the
  // other two come back as "," and ":".
  static const QStringList marcas = {QStringLiteral("!"), QStringLiteral("^"), QStringLiteral("%"),
                                     QStringLiteral("@"), QStringLiteral("`"), QStringLiteral("~")};
  return marcas;
}

QString campoRecusado(const ModeloCelulas& celulas, const TelaMontagem& tela, const QString& aulaAnexada,
                      const GradeCarregada* carga) {
  using lesson::Marcas_Recusadas;
  using lesson::Mensagem_Marcas_Recusadas;
  const bool comCarga = carga && carga->vale(celulas);
  for (int k = 1; k <= celulas.maiorCriada(); ++k) {
    if (!celulas.existe(k)) continue;
    // A letter the lesson laid there came in the lesson text: it goes back in it.
    if (comCarga && !celulas.celula(k).texto.isEmpty() && carga->celula(k).texto == celulas.celula(k).texto)
      continue;
    const QStringList m = Marcas_Recusadas(celulas.celula(k).texto, marcasDaGrade());
    if (!m.isEmpty()) return Mensagem_Marcas_Recusadas(QStringLiteral("Letra da célula %1").arg(k), m);
  }
  for (const PalavraGrade& p : tela.palavras) {
    if (p.Intacta) continue;
    const QStringList m = Marcas_Recusadas(p.texto());
    if (!m.isEmpty())
      return Mensagem_Marcas_Recusadas(QStringLiteral("Palavra da célula %1").arg(p.Inicio), m);
  }
  for (size_t k = 1; k < tela.figuras.size(); ++k) {
    const FiguraGrade& f = tela.figuras[k];
    if (const QStringList m = Marcas_Recusadas(f.Nome); !m.isEmpty())
      return Mensagem_Marcas_Recusadas(QStringLiteral("Figura %1").arg(k), m);
    if (const QStringList m = Marcas_Recusadas(f.Som); !m.isEmpty())
      return Mensagem_Marcas_Recusadas(QStringLiteral("Som da figura %1").arg(k), m);
  }
  if (const QStringList m = Marcas_Recusadas(tela.cabecalho.fundo); !m.isEmpty())
    return Mensagem_Marcas_Recusadas(QStringLiteral("Figura de Fundo"), m);
  if (const QStringList m = Marcas_Recusadas(aulaAnexada, {}, lesson::TipoCampo::ModoOuOpcao); !m.isEmpty())
    return Mensagem_Marcas_Recusadas(QStringLiteral("Executa Aula"), m);
  return QString();
}

// ---- The lesson ---------------------------------------------------------------------------

void AcertaVetAula(const lesson::PieceTable& pecas, lesson::PieceTable& copia) {
  if (!pecas.isDimensioned()) return;
  for (int i = 1; i <= pecas.ubound(1); ++i) {
    for (int j = 1; j <= pecas.ubound(2); ++j) {
      if (!copia.contains(i, j)) return;
      if (pecas.contains(i, j)) copia(i, j) = pecas(i, j);
    }
  }
}

namespace {

// One item of the saved lesson: its word text (none: the item has no word)
// and its figure record (none: no figure).
struct ItemSalvo {
  std::optional<QString> texto;
  const FiguraGrade* figura = nullptr;
};

int letrasNaGrade(const QString& palavra) {
  return static_cast<int>(palavra.size() - palavra.count(QLatin1Char('!')));
}

}  // namespace

void Monta_Lista(const TelaMontagem& tela, lesson::Aula& aula, lesson::PieceTable& copia) {
  // Modes: one record per entry, in list order.
  const int atividade = static_cast<int>(numeroInicial(tela.atividade));
  aula.Modos.clear();
  if (!tela.modos.isEmpty()) {
    aula.Modos.redim(static_cast<int>(tela.modos.size()));
    for (int k = 1; k <= tela.modos.size(); ++k) aula.Modos(k) = modoDaEntrada(tela.modos[k - 1], atividade);
  }

  const bool temTabela = !aula.Estrutura_Vazia(lesson::EstruturaPecas);
  const int R = temTabela ? aula.Pecas.ubound(1) : 0;
  const int C = temTabela ? aula.Pecas.ubound(2) : 0;
  const int itensDaLicao = std::max(R - 1, 0);

  // The lesson's items as the grid read them, and as they are stored.
  std::vector<QString> lidos(size_t(itensDaLicao) + 1), guardados(lidos.size());
  std::vector<ItemSalvo> itens(static_cast<size_t>(itensDaLicao));
  std::vector<char> casado(lidos.size(), 0);
  for (int k = 1; k <= itensDaLicao; ++k) {
    lidos[size_t(k)] = Texto_Peca(aula.Pecas, k + 1, 1);
    guardados[size_t(k)] = aula.Pecas.contains(k + 1, 1) ? aula.Pecas(k + 1, 1).Texto : QString();
    const bool posto = k < static_cast<int>(tela.itensPostos.size())
                           ? tela.itensPostos[size_t(k)] != 0
                           : !lidos[size_t(k)].isEmpty() && !temMarcadores(lidos[size_t(k)]) &&
                                 lePalavra(lidos[size_t(k)]).inicio.has_value();
    // What the screen did not lay it cannot have changed.
    if (!posto && !lidos[size_t(k)].isEmpty()) {
      itens[size_t(k - 1)].texto = guardados[size_t(k)];
      casado[size_t(k)] = 1;
    }
  }

  // A word the harvest tied to its item goes back to it; any other, to the
  // item laid at its first cell in its direction (a word of one letter has no
  // direction of its own).
  std::vector<QString> novas;
  for (const PalavraGrade& w : tela.palavras) {
    const QString letras = leLetras(w.Palavra);
    int achado = 0;
    if (w.Item >= 1 && w.Item <= itensDaLicao && !casado[size_t(w.Item)]) achado = w.Item;
    for (int k = 1; k <= itensDaLicao && achado == 0 && w.Item == 0; ++k) {
      if (casado[size_t(k)]) continue;
      const Palavra p = lePalavra(lidos[size_t(k)]);
      if (!p.inicio || *p.inicio != w.Inicio) continue;
      if (p.atravessa() != (w.Direcao == 2) && !(letrasNaGrade(letras) == 1 && letrasNaGrade(p.letras) == 1))
        continue;
      achado = k;
    }
    if (achado == 0) {
      novas.push_back(w.texto());
      continue;
    }
    const Palavra p = lePalavra(lidos[size_t(achado)]);
    const bool igual = w.Intacta || (letras == p.letras && p.inicio && *p.inicio == w.Inicio &&
                                     (p.atravessa() == (w.Direcao == 2) || letrasNaGrade(letras) == 1));
    casado[size_t(achado)] = 1;
    itens[size_t(achado - 1)].texto = igual ? guardados[size_t(achado)] : w.texto();
  }

  // Figure record k up to the lesson's items is item k's; the later ones are new.
  std::vector<const FiguraGrade*> novasFiguras;
  for (size_t k = 1; k < tela.figuras.size(); ++k) {
    const FiguraGrade& f = tela.figuras[k];
    if (f.Nome.isEmpty()) continue;
    if (static_cast<int>(k) <= itensDaLicao)
      itens[k - 1].figura = &f;
    else
      novasFiguras.push_back(&f);
  }

  // What is new pairs with what lacks a partner, then takes items of its own.
  size_t w = 0, g = 0;
  for (ItemSalvo& i : itens) {
    if (i.texto || i.figura) continue;
    if (w < novas.size()) i.texto = novas[w++];
    if (g < novasFiguras.size()) i.figura = novasFiguras[g++];
  }
  for (ItemSalvo& i : itens)
    if (!i.texto && i.figura && w < novas.size()) i.texto = novas[w++];
  for (ItemSalvo& i : itens)
    if (i.texto && !i.figura && g < novasFiguras.size()) i.figura = novasFiguras[g++];
  while (w < novas.size() || g < novasFiguras.size()) {
    ItemSalvo i;
    if (w < novas.size()) i.texto = novas[w++];
    if (g < novasFiguras.size()) i.figura = novasFiguras[g++];
    itens.push_back(i);
  }
  const int N = static_cast<int>(itens.size());

  // The working copy: the lesson's own rows where they fit (every item keeps
  // its row, so there are never fewer items than the lesson had).
  if (!temTabela) {
    copia.redim(1, N + 1, 1, 1);
  } else if (N + 1 > R) {
    copia.redim(1, N + 1, 1, 1);
    AcertaVetAula(aula.Pecas, copia);
  } else {
    copia.redim(1, R, 1, std::max(C, 1));
    AcertaVetAula(aula.Pecas, copia);
  }

  lesson::SubPeca& cabeca = copia(1, 1);
  const Cabecalho& cab = tela.cabecalho;
  cabeca.Figura = cab.fundo;
  cabeca.CodFigura = static_cast<qint32>(numeroInicial(cab.codFundo));
  cabeca.Texto = cab.linhas + QLatin1Char('/') + cab.colunas;
  cabeca.Valor = cab.tipo;

  for (int i = 1; i <= N; ++i) {
    lesson::SubPeca& p = copia(i + 1, 1);
    const ItemSalvo& item = itens[size_t(i - 1)];
    p.Texto = item.texto.value_or(QString());
    if (item.figura) {
      const FiguraGrade& f = *item.figura;
      p.Figura = f.Nome;
      p.CodFigura = f.CodFigura;
      p.Som = f.Som;
      p.CodSom = f.CodSom;
      // The stored outline has no leading blank (a negative first number keeps its sign).
      p.Contorno = f.Retangulo.startsWith(QLatin1Char(' ')) ? f.Retangulo.mid(1) : f.Retangulo;
      p.Nova = false;
    } else {
      // No figure: nor the animation that would stand for it when the lesson is read again.
      p.Figura.clear();
      p.CodFigura = 0;
      p.Som.clear();
      p.CodSom = 0;
      p.Contorno.clear();
      p.Animacao.clear();
      p.CodAnimacao = 0;
    }
  }
  aula.Pecas = copia;
}

}  // namespace tavelo::player::grade
