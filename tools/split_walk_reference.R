#!/usr/bin/env Rscript
# The numbers the ANOVA screen, the level table, the process means and the confirmation
# limits show for a split-plot study with the
# outer factor R (split pattern 1: groups of 1, 2, 4 and 8 columns; R at three levels; two
# data per run and level), from the data alone, written again from the rules of the
# analysis. Writes tests/fixtures/anova/split_walk_reference.txt (committed; the tests read
# it, so the build needs no R).
#
#   Rscript tools/split_walk_reference.R [output file]
#
# The table: a column's variation (T1 - T2)^2 / N of the level totals over every datum,
# R's sum(Tj^2) / (16 n) - CF, R with a column sum_j (T1j - T2j)^2 / (16 n) less the
# column's own; a stage's error the sum of its error columns, the R block's error the sum
# of R with every error column, the within-run error the squares about each run's mean at
# each level; St the total about the mean. The variations unrounded (a pooled row's the
# sum of its rows'), shown with three decimals; a row's variance S / df shown with two, a
# pooled row's three, below 1 with four significant figures; the error variances as
# shown; a ratio two, of the unrounded variances, and its mark compares it unrounded.
# The construction's proposal of candidates stands (below); 評価: each stage's error is tested against the within-run error
# at 5 % (the R block never is); each significant stage closes a run of the stages below
# it that are not, pooled into its "(e)"; the stages above the last significant one pool
# with the R block's error and the within-run error into the last "(e)". A row is tested
# against its stage's final error (R's rows against the R block's); "**" over qf(0.99),
# "*" over qf(0.95); a marked row's contribution is (S - f Ve) / St x 100.
#
# The level table: a level's mean is the mean of its data, its half-width
# sqrt(qf(0.95, 1, fe) Ve / ne) with the error of the column's stage and ne = 6 data x 8 runs;
# a level of R takes the R block's error and ne = 2 data x 16 runs.
#
# Lines: "symbols" (the 15 columns), "data" then 16 lines of run values, level by level of
# R; "row symbol df S V F mark contribution" for every row the table shows, in its order
# ("-" for an empty cell); "level label mean half"; "picks label ..."; "pmean Rj mean half"
# for each level of R; "confirm N limit".
args <- commandArgs(trailingOnly = TRUE)
out <- if (length(args) >= 1) args[1] else "tests/fixtures/anova/split_walk_reference.txt"

source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1])), "anova_cases.R"))

shown <- function(x, d) { v <- as.numeric(sprintf("%.14e", x)); sign(v) * floor(abs(v) * 10^d + 0.5 + 1e-7) / 10^d }
fmt <- function(x, d) if (is.na(x)) "-" else formatC(x, format = "f", digits = d)
held <- function(x) x
# A variance as column 4 shows it: S / f to d decimals; below 1 with four significant
# figures.
vtext <- function(S, H, f, d) {
  u <- S / f
  if (u != 0 && abs(u) < 1) d <- max(d, 3 - floor(log10(abs(u))))
  fmt(shown(u, d), d)
}
symbols <- c("e", "A", "e", "B", "e", "AB", "e", "C", "e", "AC", "e", "BC", "e", "D", "e")
pattern <- c(1, 2, 4, 8)
stage_of <- function(col) which(col <= cumsum(pattern))[1]
L <- 3; n <- 2; N <- 16 * n * L

study <- function(seed) {
  set.seed(seed)
  s <- function(col) ifelse(L16[, col] == 1, 1, -1)
  blocks <- 4 * s(1) * rnorm(1, 1, 0.2) + 3 * rnorm(4)[rep(1:4, each = 4)] + 2 * rnorm(8)[rep(1:8, each = 2)] +
    rnorm(16, 0, 1.5)
  base <- 50 + 4 * s(2) + 2.5 * s(4) + 2 * s(8) + 1.8 * s(14) + blocks
  lapply(1:L, function(j) t(sapply(1:16, function(i) round(base[i] + 1.5 * (j - 2) + rnorm(n, 0, 1), 2))))
}

analyse <- function(cube) {
  T <- sapply(cube, rowSums)  # 16 x L cell totals
  total <- sum(T); CF <- total^2 / N
  contrast <- function(col) sum(T[L16[, col] == 1, ]) - sum(T[L16[, col] == 2, ])
  Rcontrast <- function(col) sum((colSums(T[L16[, col] == 1, , drop = FALSE]) - colSums(T[L16[, col] == 2, , drop = FALSE]))^2) / (16 * n)
  Scol <- sapply(1:15, function(j) contrast(j)^2 / N)
  SRcol <- sapply(1:15, function(j) Rcontrast(j) - Scol[j])
  SR <- sum(colSums(T)^2) / (16 * n) - CF
  within <- sum(sapply(cube, function(m) sum((m - rowMeans(m))^2)))
  St <- sum(sapply(cube, function(m) sum(m^2))) - CF
  rows <- list()  # in the table's order: symbol, df, S, kind (row, stage error, within, St)
  add <- function(sym, df, S, stage, kind = "row") rows[[length(rows) + 1]] <<- list(sym = sym, df = df, S = S, stage = stage, kind = kind)
  add("(m)", 1, CF, 1)
  for (k in seq_along(pattern)) {
    cols <- (cumsum(c(0, pattern))[k] + 1):cumsum(pattern)[k]
    for (j in cols) if (symbols[j] != "e") add(symbols[j], 1, Scol[j], k)
    ecols <- cols[symbols[cols] == "e"]
    add(sprintf("e%d", k), length(ecols), sum(Scol[ecols]), k, "error")
  }
  K <- length(pattern) + 1
  add("R", L - 1, SR, K)
  for (j in 1:15) if (symbols[j] != "e") add(paste0("R", symbols[j]), L - 1, SRcol[j], K)
  add(sprintf("e%d", K), (L - 1) * sum(symbols == "e"), sum(SRcol[symbols == "e"]), K, "error")
  add(sprintf("e%d", K + 1), 16 * L * (n - 1), within, K + 1, "within")
  stopifnot(abs(sum(sapply(rows[-1], function(r) r$S)) - St) < 1e-6 * St)
  list(rows = rows, St = St, K = K)
}

# The candidates the construction marks "○": in the stages' rows (the stage errors among
# them) and in the R block's, ordered by their variance, the smallest ones until their
# degrees of freedom reach half the block's (halves to even) less those of the row with the
# largest variance; the error rows count but are never marked.
proposed <- function(a) {
  rows <- a$rows; K <- a$K
  V2 <- function(r) r$S / r$df
  marked <- character(0)
  for (block in list(which(sapply(rows, function(r) r$sym != "(m)" && r$stage < K)),
                     which(sapply(rows, function(r) r$stage == K)))) {
    b <- rows[block][order(sapply(rows[block], V2))]
    H <- round(sum(sapply(b, function(r) r$df)) / 2)  # R's round halves to even
    M <- H - b[[length(b)]]$df
    O <- 0
    for (r in b) {
      if (O >= M) break
      O <- O + r$df
      if (r$kind == "row") marked <- c(marked, r$sym)
    }
  }
  marked
}

# 誤差統合 (every stage error with the stage's marked rows into its "(ek)"), 評価 and
# 寄与率, as shown.
steps <- function(a) {
  rows <- a$rows; K <- a$K
  S3 <- function(r) r$S
  pool <- proposed(a)
  err <- lapply(1:K, function(k) rows[[which(sapply(rows, function(r) r$kind == "error" && r$stage == k))]])
  f <- sapply(err, function(r) r$df); S <- sapply(err, S3); Hs <- sapply(err, function(r) held(r$S))
  for (r in rows) if (r$sym %in% pool) {
    f[r$stage] <- f[r$stage] + r$df; S[r$stage] <- S[r$stage] + S3(r); Hs[r$stage] <- Hs[r$stage] + held(r$S)
  }
  V <- shown(S / f, 3)
  Lrow <- rows[[which(sapply(rows, function(r) r$kind == "within"))]]
  fL <- Lrow$df; SL <- S3(Lrow); VL <- shown(SL / fL, 2); HL <- held(Lrow$S)
  ft <- f; Vt <- V; ft[K] <- 0; Vt[K] <- 0
  sig <- sapply(1:K, function(k) ft[k] != 0 && Vt[k] / VL > qf(0.95, ft[k], fL))
  # Each stage's final error: to three decimals (EV, the half-widths') and unrounded (EU,
  # the ratios').
  EV <- numeric(K); EF <- numeric(K); EU <- numeric(K); closing <- list(); prev <- 0
  for (c in which(sig)) {
    run <- (prev + 1):c; ff <- sum(f[run]); ss <- sum(S[run]); hh <- sum(Hs[run])
    EV[run] <- shown(ss / ff, 3); EF[run] <- ff; EU[run] <- hh / ff; prev <- c
    closing[[as.character(c)]] <- c(ff, ss, hh)
  }
  rest <- if (prev < K) (prev + 1):K else integer(0)
  ff <- sum(f[rest]) + fL; ss <- sum(S[rest]) + SL; hh <- sum(Hs[rest]) + HL
  EV[rest] <- shown(ss / ff, 3); EF[rest] <- ff; EU[rest] <- hh / ff
  last <- c(ff, ss, hh)
  Stshown <- a$St
  lines <- character(0)
  emit <- function(sym, df, S, H, F, mark, rho, Vd = 2)
    lines <<- c(lines, sprintf("row %s %d %s %s %s %s %s", sym, as.integer(df), fmt(shown(S, 3), 3), vtext(S, H, df, Vd), fmt(F, 2), mark,
                               fmt(rho, 2)))
  marked <- character(0)
  for (r in rows) {
    k <- r$stage
    if (r$kind == "row" && r$sym %in% pool) {
      emit(r$sym, r$df, S3(r), held(r$S), NA, "-", NA)
    } else if (r$kind == "row") {
      Fu <- held(r$S) / r$df / EU[k]
      mark <- if (Fu > qf(0.99, r$df, EF[k])) "**" else if (Fu > qf(0.95, r$df, EF[k])) "*" else "-"
      rho <- if (mark != "-" && r$sym != "(m)") shown((S3(r) - r$df * EV[k]) / Stshown * 100, 2) else NA
      if (mark != "-" && r$sym != "(m)") marked <- c(marked, r$sym)
      emit(r$sym, r$df, S3(r), held(r$S), shown(Fu, 2), mark, rho)
    } else if (r$kind == "error") {
      emit(r$sym, r$df, S3(r), held(r$S), NA, "-", NA)
      emit(sprintf("(e%d)", k), f[k], S[k], Hs[k], NA, "-", NA, 3)
      cl <- closing[[as.character(k)]]
      if (!is.null(cl)) emit("(e)", cl[1], cl[2], cl[3], NA, "-", NA, 3)
    } else {
      emit(r$sym, r$df, S3(r), held(r$S), NA, "-", NA)
      emit("(e)", last[1], last[2], last[3], NA, "-", NA, 3)
    }
  }
  lines <- c(lines, sprintf("row St %d %s - - - -", as.integer(sum(sapply(rows[-1], function(r) r$df))), fmt(shown(Stshown, 3), 3)))
  list(lines = lines, EV = EV, EF = EF, marked = marked, sig = sig, pool = pool)
}

seed <- 20261214
repeat {
  cube <- study(seed)
  a <- analyse(cube)
  st <- steps(a)
  # Main effects of their own stages marked, R marked, and stage errors that stay apart.
  if (setequal(st$marked, c("A", "B", "C", "D", "R")) && length(unique(st$EV)) >= 3) break
  seed <- seed + 1
}

con <- file(out, "w")
writeLines(sprintf("# Generated by tools/split_walk_reference.R (seed %d); do not edit.", seed), con)
writeLines(paste("symbols", paste(symbols, collapse = " ")), con)
writeLines("data", con)
for (j in 1:L) for (i in 1:16) writeLines(paste(formatC(cube[[j]][i, ], format = "f", digits = 2), collapse = " "), con)
writeLines(st$lines, con)
all <- do.call(rbind, lapply(1:L, function(j) data.frame(run = 1:16, R = j, y = rowMeans(cube[[j]]), w = n)))
for (s in setdiff(st$marked, "R")) {
  col <- which(symbols == s); k <- stage_of(col)
  half <- shown(sqrt(qf(0.95, 1, st$EF[k]) * st$EV[k] / (n * L * 8)), 2)
  for (l in 1:2) {
    y <- unlist(lapply(cube, function(m) m[L16[, col] == l, ]))
    writeLines(sprintf("level %s%d %s %s", s, l, fmt(shown(mean(y), 2), 2), fmt(half, 2)), con)
  }
}
K <- a$K
half <- shown(sqrt(qf(0.95, 1, st$EF[K]) * st$EV[K] / (n * 16)), 2)
for (j in 1:L) writeLines(sprintf("level R%d %s %s", j, fmt(shown(mean(cube[[j]]), 2), 2), fmt(half, 2)), con)

# The process means of the new levels: the higher level of each marked factor picked (no
# level of R), at each level of R the picked means and that level's mean less as many grand
# means as factors picked, every mean as shown. Its half-width: sqrt(sum over the stages of
# F(k) Ve(k) / ne(k)), ne(k) = N / (the picked factors' degrees of freedom in stage k, plus 1
# in stage 1), N = 16 n L; no level of R picked, R's error takes no part. The limit of
# N' confirmation runs adds to each stage's 1 / ne(k) its share S(k) / SS of 1 / N', S(k)
# the stage's picked degrees of freedom and SS their sum.
level_of <- function(s, l) shown(mean(unlist(lapply(cube, function(m) m[L16[, which(symbols == s)] == l, ]))), 2)
factors <- setdiff(st$marked, "R")
picks <- sapply(factors, function(s) sprintf("%s%d", s, which.max(c(level_of(s, 1), level_of(s, 2)))))
writeLines(paste("picks", paste(picks, collapse = " ")), con)
grand <- shown(mean(unlist(cube)), 2)
picked <- sum(sapply(factors, function(s) level_of(s, as.integer(substr(picks[[s]], 2, 2)))))
G <- length(pattern)
Sk <- sapply(1:G, function(k) sum(sapply(factors, function(s) stage_of(which(symbols == s)) == k)))
cnt <- Sk + c(1, rep(0, G - 1))
Fk <- qf(0.95, 1, st$EF[1:G]); Vk <- st$EV[1:G]
h <- shown(sqrt(sum(Fk * Vk * cnt / N)), 2)
for (j in 1:L)
  writeLines(sprintf("pmean R%d %s %s", j, fmt(shown(picked + shown(mean(cube[[j]]), 2) - length(factors) * grand, 2), 2),
                     fmt(h, 2)), con)
for (Nc in c(1, 4))
  writeLines(sprintf("confirm %d %s", Nc, fmt(shown(sqrt(sum((cnt / N + Sk / sum(Sk) / Nc) * Fk * Vk)), 2), 2)), con)
close(con)
cat(sprintf("seed %d, pooled %s, marked %s, stage errors %s, written to %s\n", seed, paste(st$pool, collapse = " "),
            paste(st$marked, collapse = " "), paste(st$EV, collapse = " "), out))
