#!/usr/bin/env Rscript
# The reference timing for bench/anova_bench.cpp: fits the same models with R's aov on the
# same data sets, many times, and prints the time per fit:
#   plain: 15 columns with their interactions, R at 3 levels and its interactions, errors
#          of the runs and of runs x R: Error(run/R);
#   split: the same on the split pattern 1, 2, 4, 8: Error(b1/b2/b3/run/R), blocks of 8, 4
#          and 2 consecutive runs, as tools/split_reference.R writes it;
#   split, coded blocks: the same strata written Error(b1 + b2 + b3 + run + run:R). Every
#          block has a code of its own, so the nested terms span the same spaces and aov
#          gives the same strata and the same table (checked to 1e-12 on this data), without
#          the full cross of the nested terms' indicator columns (b1:b2:b3:run:R alone has
#          2 x 4 x 8 x 16 x 3 columns) that makes the nested form take seconds per fit.
#
#   Rscript tools/anova_bench.R [fits] [nested split fits]
#
# The nested split model is far slower to fit, so it is fitted fewer times.
args <- commandArgs(trailingOnly = TRUE)
fits <- if (length(args) >= 1) as.integer(args[1]) else 200
split_fits <- if (length(args) >= 2) as.integer(args[2]) else max(2L, fits %/% 50L)

read_case <- function(file, name) {
  lines <- readLines(file)
  start <- which(lines == paste("case", name))
  end <- start + which(lines[start:length(lines)] == "end")[1] - 1
  block <- lines[start:end]
  symbols <- strsplit(sub("^symbols ", "", block[grep("^symbols ", block)]), " ")[[1]]
  d0 <- which(block == "data")
  cube <- do.call(rbind, lapply(strsplit(block[(d0 + 1):(d0 + 48)], " "), as.numeric))
  list(symbols = symbols, cube = cube)
}

rv <- function(j) { b <- as.integer(intToBits(j))[1:4]; sum(b * c(8, 4, 2, 1)) }
L16 <- matrix(0L, 16, 15)
for (r in 0:15) for (j in 1:15) L16[r + 1, j] <- 1L + (sum(as.integer(intToBits(bitwAnd(r, rv(j))))) %% 2L)

model <- function(cs, strata) {
  rows <- list()
  for (j in 1:3) for (i in 1:16) rows[[length(rows) + 1]] <- data.frame(R = j, run = i, y = cs$cube[(j - 1) * 16 + i, 1:3])
  d <- do.call(rbind, rows)
  for (col in 1:15) d[[paste0("c", col)]] <- factor(L16[d$run, col])
  d$b1 <- factor((d$run - 1) %/% 8)
  d$b2 <- factor((d$run - 1) %/% 4)
  d$b3 <- factor((d$run - 1) %/% 2)
  d$R <- factor(d$R)
  d$run <- factor(d$run)
  term_of <- function(sym) {
    if (nchar(sym) == 1) return(paste0("c", which(cs$symbols == sym)))
    paste0("c", which(cs$symbols == substr(sym, 1, 1)), ":c", which(cs$symbols == substr(sym, 2, 2)))
  }
  f <- as.formula(paste0("y ~ (", paste(sapply(cs$symbols, term_of), collapse = " + "), ") * R + Error(", strata, ")"))
  list(f = f, d = d)
}

time_fits <- function(title, m, fits) {
  invisible(suppressWarnings(summary(aov(m$f, data = m$d))))
  t <- system.time(for (i in 1:fits) suppressWarnings(summary(aov(m$f, data = m$d))))[["elapsed"]]
  cat(sprintf("%s: %d fits, %.3f ms per fit\n", title, fits, t * 1000 / fits))
}

time_fits("R aov, plain model Error(run/R)",
          model(read_case("tests/fixtures/anova/aov_table_reference.txt", "measured_n3_R3_full"), "run/R"), fits)
split_case <- read_case("tests/fixtures/anova/aov_split_reference.txt", "split1_measured_n3_R3_full")
time_fits("R aov, split model Error(b1/b2/b3/run/R)", model(split_case, "b1/b2/b3/run/R"), split_fits)
time_fits("R aov, split model, coded blocks Error(b1 + b2 + b3 + run + run:R)",
          model(split_case, "b1 + b2 + b3 + run + run:R"), fits)
