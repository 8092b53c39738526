#!/usr/bin/env Rscript
# Reference tables for split-plot studies and for runs whose sample count varies, from
# R's aov on random data on the L16 array. Writes tests/fixtures/anova/aov_split_reference.txt
# (committed; the tests read it, so the build needs no R).
#
#   Rscript tools/split_reference.R [output file]
#
# Split-plot: the groups of a pattern take the columns in order; the first 1, 3, 7 and 15
# columns are constant on blocks of 8, 4, 2 and 1 consecutive runs. The model has nested
# error strata Error(b1/b2/b3/run) for the block structures the pattern's stages use (and
# /R with the outer factor R): the residual of stratum k is the error of stage k, the
# residual of the run x R stratum the error of the R block, the within stratum the
# within-run error.
#
# Varying sample counts: the table of one value per run and outer level (the run mean, or
# the class proportions) from aov on those values, the within-run variation computed from
# the raw data (the squares about the run mean, or of the 0/1 class indicators about
# theirs) and divided by the harmonic mean H = 16 nR / sum(1/n) of the run sizes; St is
# the sum of the rows. Classes are weighted by W(c) = T^2 / (Tc (T - Tc)) of the
# proportions: cumulative classes 1..k-1 for ordered classes, the classes 1..k themselves
# for unordered ones.
#
# Each case lists its settings, the column symbols ("-" for a column the plan leaves empty),
# the levels of a column that carries a 4-level factor ("levels col l1 .. l16"), the data
# cube (outer level x run lines of the data columns, the sample count last) and one line per
# table row: "row symbol df ss".
args <- commandArgs(trailingOnly = TRUE)
out <- if (length(args) >= 1) args[1] else "tests/fixtures/anova/aov_split_reference.txt"
set.seed(20261212)

standard_l16 <- function() {
  rv <- function(j) { b <- as.integer(intToBits(j))[1:4]; sum(b * c(8, 4, 2, 1)) }
  lv <- matrix(0L, 16, 15)
  for (r in 0:15) for (j in 1:15) {
    x <- bitwAnd(r, rv(j)); lv[r + 1, j] <- 1L + (sum(as.integer(intToBits(x))) %% 2L)
  }
  lv
}
L16 <- standard_l16()

term_of <- function(sym, symbols) {
  if (nchar(sym) == 1) return(paste0("c", which(symbols == sym)))
  a <- which(symbols == substr(sym, 1, 1)); b <- which(symbols == substr(sym, 2, 2))
  paste0("c", a, ":c", b)
}

# The block factor of each stage: blocks of 8, 4, 2 or 1 runs for 1, 3, 7 or 15 columns.
stage_blocks <- function(pattern) {
  cum <- cumsum(pattern)
  sapply(cum, function(C) switch(as.character(C), "1" = "b1", "3" = "b2", "7" = "b3", "15" = "run"))
}

add_design <- function(d) {
  for (col in 1:15) d[[paste0("c", col)]] <- factor(L16[d$run, col])
  d$b1 <- factor((d$run - 1) %/% 8)
  d$b2 <- factor((d$run - 1) %/% 4)
  d$b3 <- factor((d$run - 1) %/% 2)
  d$R <- factor(d$R)
  d$run <- factor(d$run)
  d
}

# Sum Sq and Df by stratum and term.
strata_table <- function(d, terms, nR, efactors) {
  rhs <- paste(terms, collapse = " + ")
  lhs <- if (nR > 1) paste0("yy ~ (", rhs, ") * R") else paste0("yy ~ ", rhs)
  f <- if (length(efactors) > 0) paste0(lhs, " + Error(", paste(efactors, collapse = "/"), ")") else lhs
  s <- summary(aov(as.formula(f), data = d))
  if (length(efactors) == 0) s <- list("Error: Within" = s[[1]])
  res <- list()
  for (st in names(s)) {
    tab <- if (is.data.frame(s[[st]])) s[[st]] else s[[st]][[1]]
    nm <- trimws(rownames(tab))
    for (i in seq_along(nm)) res[[st]][[nm[i]]] <- c(tab[i, "Df"], tab[i, "Sum Sq"])
  }
  res
}

# A term summed over the strata where it stands.
term_ss <- function(tab, term) {
  x <- c(0, 0)
  for (st in names(tab)) if (!is.null(tab[[st]][[term]])) x <- x + tab[[st]][[term]]
  x
}
stratum_resid <- function(tab, st) {
  x <- tab[[st]][["Residuals"]]
  if (is.null(x)) c(0, 0) else x
}

random_cube <- function(k, nR, counts, maxcol) {
  effect <- rnorm(16, 0, 3)
  cube <- list()
  for (j in 1:nR) {
    m <- if (k == 1) maxcol + 1 else if (k == 2) 2 else k + 1
    mat <- matrix(0, 16, m)
    for (i in 1:16) {
      n <- counts[j, i]
      if (k == 1) mat[i, 1:n] <- round(50 + effect[i] + 2 * j + rnorm(n, 0, 2), 2)
      else if (k == 2) mat[i, 1] <- rbinom(1, n, plogis(effect[i] / 3 + 0.2 * j))
      else {
        pr <- exp(seq_len(k) * effect[i] / 6 + runif(k, 0, 0.5))
        mat[i, 1:k] <- as.vector(rmultinom(1, n, pr / sum(pr)))
      }
      mat[i, m] <- n
    }
    cube[[j]] <- mat
  }
  cube
}

# One 0/1 or measured observation per line.
long_data <- function(k, nR, cube) {
  rows <- list()
  for (j in 1:nR) for (i in 1:16) {
    v <- cube[[j]][i, ]
    n <- v[length(v)]
    if (k == 1) rows[[length(rows) + 1]] <- data.frame(R = j, run = i, y = v[1:n])
    else if (k == 2) rows[[length(rows) + 1]] <- data.frame(R = j, run = i, y = c(rep(1, v[1]), rep(0, n - v[1])))
    else rows[[length(rows) + 1]] <- data.frame(R = j, run = i, cls = rep(seq_len(k), times = v[1:k]))
  }
  add_design(do.call(rbind, rows))
}

# The responses of a kind: the values, or the 0/1 indicators of each (cumulative) class.
responses <- function(k, d, ordered) {
  if (k <= 2) return(list(d$y))
  if (ordered) lapply(1:(k - 1), function(c) as.numeric(d$cls <= c))
  else lapply(1:k, function(c) as.numeric(d$cls == c))
}

split_case <- function(name, k, nR, n, pattern, symbols, levels = list()) {
  counts <- matrix(n, nR, 16)
  cube <- random_cube(k, nR, counts, n)
  d <- long_data(k, nR, cube)
  # A 4- or 8-level factor: its column takes the levels it stands at in each run.
  for (col in names(levels)) d[[paste0("c", col)]] <- factor(levels[[col]][as.integer(d$run)])
  used <- symbols[!(symbols %in% c("e", "-"))]
  terms <- sapply(used, term_of, symbols = symbols)
  sb <- stage_blocks(pattern)
  ef <- c(sb, if (nR > 1) "R")
  ns <- length(pattern)
  acc <- list()
  addrow <- function(sym, df, ss, first) {
    if (is.null(acc[[sym]])) acc[[sym]] <<- c(0, 0)
    acc[[sym]] <<- acc[[sym]] + c(if (first) df else 0, ss)
  }
  resp <- responses(k, d, TRUE)
  for (ci in seq_along(resp)) {
    y <- resp[[ci]]
    d$yy <- y
    w <- if (k <= 2) 1 else { p <- mean(y); 1 / (p * (1 - p)) }
    # Degrees of freedom: the table counts each once, times k - 1 for classes.
    mult <- if (k <= 2) 1 else k - 1
    first <- ci == 1
    tab <- strata_table(d, terms, nR, ef)
    N <- length(y)
    addrow("(m)", mult, w * sum(y)^2 / N, first)
    for (i in seq_along(used)) { x <- term_ss(tab, terms[i]); addrow(used[i], mult * x[1], w * x[2], first) }
    strata <- sapply(seq_along(ef), function(i) paste0("Error: ", paste(ef[1:i], collapse = ":")))
    for (s in 1:ns) { x <- stratum_resid(tab, strata[s]); addrow(paste0("e", s), mult * x[1], w * x[2], first) }
    if (nR > 1) {
      x <- term_ss(tab, "R"); addrow("R", mult * x[1], w * x[2], first)
      for (i in seq_along(used)) {
        x <- term_ss(tab, paste0(terms[i], ":R")); addrow(paste0("R", used[i]), mult * x[1], w * x[2], first)
      }
      x <- stratum_resid(tab, strata[ns + 1]); addrow(paste0("e", ns + 1), mult * x[1], w * x[2], first)
      x <- stratum_resid(tab, "Error: Within"); addrow(paste0("e", ns + 2), mult * x[1], w * x[2], first)
    } else {
      x <- stratum_resid(tab, "Error: Within"); addrow(paste0("e", ns + 1), mult * x[1], w * x[2], first)
    }
    addrow("St", mult * (N - 1), w * (sum(y^2) - sum(y)^2 / N), first)
  }
  list(name = name, k = k, nR = nR, n = n, pattern = pattern, vary = 0, ordered = 1, symbols = symbols,
       levels = levels, cube = cube, rows = acc)
}

varying_case <- function(name, k, nR, pattern, symbols, ordered, counts) {
  maxn <- max(counts)
  cube <- random_cube(k, nR, counts, maxn)
  d <- long_data(k, nR, cube)
  used <- symbols[symbols != "e"]
  terms <- sapply(used, term_of, symbols = symbols)
  sb <- if (length(pattern) > 0) stage_blocks(pattern) else "run"
  ns <- length(sb)
  ef <- c(sb, if (nR > 1) "R")
  efm <- ef[-length(ef)]   # one value per cell: the finest unit is the residual
  cell <- interaction(d$R, d$run, drop = TRUE)
  nvec <- as.vector(unlist(lapply(1:nR, function(j) cube[[j]][, ncol(cube[[j]])])))
  H <- 16 * nR / sum(1 / nvec)
  acc <- list()
  addrow <- function(sym, df, ss, first) {
    if (is.null(acc[[sym]])) acc[[sym]] <<- c(0, 0)
    acc[[sym]] <<- acc[[sym]] + c(if (first) df else 0, ss)
  }
  resp <- responses(k, d, ordered == 1)
  mult <- if (k <= 2) 1 else k - 1
  # The weights from the totals of the proportions.
  props <- lapply(resp, function(y) tapply(y, list(d$R, d$run), mean))
  Tall <- 16 * nR
  for (ci in seq_along(resp)) {
    y <- resp[[ci]]
    first <- ci == 1
    pm <- props[[ci]]
    Tc <- sum(pm)
    w <- if (k <= 2) 1 else Tall^2 / (Tc * (Tall - Tc))
    dm <- add_design(data.frame(R = rep(1:nR, times = 16), run = rep(1:16, each = nR),
                                yy = as.vector(pm)))
    tab <- strata_table(dm, terms, nR, efm)
    addrow("(m)", mult, w * sum(dm$yy)^2 / nrow(dm), first)
    for (i in seq_along(used)) { x <- term_ss(tab, terms[i]); addrow(used[i], mult * x[1], w * x[2], first) }
    strata <- c(if (length(efm) > 0) sapply(seq_along(efm), function(i) paste0("Error: ", paste(efm[1:i], collapse = ":"))),
                "Error: Within")
    for (s in 1:ns) { x <- stratum_resid(tab, strata[s]); addrow(paste0("e", s), mult * x[1], w * x[2], first) }
    if (nR > 1) {
      x <- term_ss(tab, "R"); addrow("R", mult * x[1], w * x[2], first)
      for (i in seq_along(used)) {
        x <- term_ss(tab, paste0(terms[i], ":R")); addrow(paste0("R", used[i]), mult * x[1], w * x[2], first)
      }
      x <- stratum_resid(tab, "Error: Within"); addrow(paste0("e", ns + 1), mult * x[1], w * x[2], first)
    }
    within <- sum((y - ave(y, cell))^2)
    addrow(paste0("e", ns + if (nR > 1) 2 else 1), mult * (length(y) - 16 * nR), w * within / H, first)
  }
  # St: the sum of the rows below the general mean; its df the number of data less 1.
  st <- 0
  for (sym in names(acc)) if (sym != "(m)") st <- st + acc[[sym]][2]
  N <- sum(nvec)
  acc[["St"]] <- c(mult * N - mult, st)
  list(name = name, k = k, nR = nR, n = maxn, pattern = pattern, vary = 1, ordered = ordered, symbols = symbols,
       cube = cube, rows = acc, H = H)
}

write_case <- function(con, cs) {
  writeLines(sprintf("case %s", cs$name), con)
  writeLines(sprintf("kind %d", cs$k), con)
  writeLines(sprintf("outer %d", cs$nR), con)
  writeLines(sprintf("perrun %d", cs$n), con)
  if (length(cs$pattern) > 0) writeLines(paste("pattern", paste(cs$pattern, collapse = " ")), con)
  if (cs$vary == 1) writeLines("vary 1", con)
  if (cs$k >= 3) writeLines(sprintf("dropped %d", cs$ordered), con)
  if (!is.null(cs$H)) writeLines(sprintf("harmonic %.17g", cs$H), con)
  writeLines(paste("symbols", paste(cs$symbols, collapse = " ")), con)
  for (col in names(cs$levels)) writeLines(paste("levels", col, paste(cs$levels[[col]], collapse = " ")), con)
  writeLines("data", con)
  for (j in 1:cs$nR) for (i in 1:16) writeLines(paste(format(cs$cube[[j]][i, ], trim = TRUE), collapse = " "), con)
  for (sym in names(cs$rows)) writeLines(sprintf("row %s %d %.17g", sym, as.integer(round(cs$rows[[sym]][1])), cs$rows[[sym]][2]), con)
  writeLines("end", con)
}

# Symbols with an error column in every stage of each pattern; interactions stand on the
# column of their two factors' columns.
sym_124 <- c("e", "A", "e", "B", "e", "AB", "e", "C", "e", "AC", "e", "BC", "e", "D", "e")
sym_3 <- c("A", "B", "e", "C", "AC", "e", "e", "D", "AD", "e", "e", "CD", "e", "F", "e")
sym_full <- c("A", "B", "AB", "C", "AC", "BC", "D", "F", "AF", "BF", "G", "CF", "H", "J", "I")
patterns <- list(c(1, 2, 4, 8), c(3, 4, 8), c(3, 12), c(1, 2, 12))
psyms <- list(sym_124, sym_3, sym_3, sym_124)

cases <- list()
for (p in 1:4) for (nR in c(1, 2, 3)) {
  cases[[length(cases) + 1]] <- split_case(sprintf("split%d_measured_n2_R%d", p, nR), 1, nR, 2, patterns[[p]], psyms[[p]])
}
cases[[length(cases) + 1]] <- split_case("split1_twoclass_f10_R2", 2, 2, 10, patterns[[1]], psyms[[1]])
cases[[length(cases) + 1]] <- split_case("split2_classes3_ordered_R1", 3, 1, 20, patterns[[2]], psyms[[2]])
cases[[length(cases) + 1]] <- split_case("split3_classes3_ordered_R2", 3, 2, 12, patterns[[3]], psyms[[3]])
cases[[length(cases) + 1]] <- split_case("split1_measured_n3_R3_full", 1, 3, 3, patterns[[1]], sym_full)

sym_plain <- c("A", "B", "AB", "C", "AC", "e", "D", "F", "AF", "e", "G", "CF", "H", "e", "I")
# Unordered classes with main effects only, and (the last two cases) with interactions,
# which take the main effects' k - 1 degrees of freedom per contrast.
sym_main <- c("A", "B", "e", "C", "e", "e", "e", "D", "e", "e", "e", "G", "e", "e", "H")
rc <- function(nR, lo, hi) matrix(sample(lo:hi, 16 * nR, replace = TRUE), nR, 16)
cases[[length(cases) + 1]] <- varying_case("vary_measured_R1", 1, 1, c(), sym_plain, 1, rc(1, 2, 5))
cases[[length(cases) + 1]] <- varying_case("vary_measured_R2", 1, 2, c(), sym_plain, 1, rc(2, 2, 5))
cases[[length(cases) + 1]] <- varying_case("vary_twoclass_R1", 2, 1, c(), sym_plain, 1, rc(1, 8, 14))
cases[[length(cases) + 1]] <- varying_case("vary_twoclass_R2", 2, 2, c(), sym_plain, 1, rc(2, 8, 14))
cases[[length(cases) + 1]] <- varying_case("vary_classes3_ordered_R1", 3, 1, c(), sym_plain, 1, rc(1, 10, 20))
cases[[length(cases) + 1]] <- varying_case("vary_classes3_unordered_R1", 3, 1, c(), sym_main, 0, rc(1, 10, 20))
cases[[length(cases) + 1]] <- varying_case("vary_classes3_unordered_R2", 3, 2, c(), sym_main, 0, rc(2, 10, 20))
cases[[length(cases) + 1]] <- varying_case("vary_split2_measured_R1", 1, 1, patterns[[2]], psyms[[2]], 1, rc(1, 2, 5))
cases[[length(cases) + 1]] <- varying_case("vary_split1_measured_R2", 1, 2, patterns[[1]], psyms[[1]], 1, rc(2, 2, 4))
cases[[length(cases) + 1]] <- varying_case("vary_classes3_unordered_inter_R1", 3, 1, c(), sym_plain, 0, rc(1, 10, 20))
cases[[length(cases) + 1]] <- varying_case("vary_classes3_unordered_inter_R2", 3, 2, c(), sym_plain, 0, rc(2, 10, 20))
# A 4-level factor on column 3 (the line of columns 1 and 2, which stay empty) held in the
# first group of pattern 2 (columns 1-3): its three degrees of freedom take the whole group,
# whose error has none.
sym_four <- c("-", "-", "A", "e", "e", "e", "e", "B", "e", "e", "e", "e", "e", "e", "C")
cases[[length(cases) + 1]] <- split_case("split2_four_level_R1", 1, 1, 2, patterns[[2]], sym_four,
                                         levels = list("3" = rep(1:4, each = 4)))

con <- file(out, "w")
writeLines("# Generated by tools/split_reference.R from R's aov; do not edit.", con)
for (cs in cases) write_case(con, cs)
close(con)
cat(sprintf("%d cases written to %s\n", length(cases), out))
