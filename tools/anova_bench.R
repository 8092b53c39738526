#!/usr/bin/env Rscript
# The reference timing for bench/anova_bench.cpp: fits the same model (15 columns with
# their interactions, R at 3 levels and its interactions, errors of the runs and of
# runs x R) with R's aov on the same data set, many times, and prints the time per fit.
#
#   Rscript tools/anova_bench.R [fits]
args <- commandArgs(trailingOnly = TRUE)
fits <- if (length(args) >= 1) as.integer(args[1]) else 200
lines <- readLines("tests/fixtures/anova/aov_table_reference.txt")
start <- which(lines == "case measured_n3_R3_full")
end <- start + which(lines[start:length(lines)] == "end")[1] - 1
block <- lines[start:end]
symbols <- strsplit(sub("^symbols ", "", block[grep("^symbols ", block)]), " ")[[1]]
d0 <- which(block == "data")
cube <- do.call(rbind, lapply(strsplit(block[(d0 + 1):(d0 + 48)], " "), as.numeric))

rv <- function(j) { b <- as.integer(intToBits(j))[1:4]; sum(b * c(8, 4, 2, 1)) }
L16 <- matrix(0L, 16, 15)
for (r in 0:15) for (j in 1:15) L16[r + 1, j] <- 1L + (sum(as.integer(intToBits(bitwAnd(r, rv(j))))) %% 2L)

rows <- list()
for (j in 1:3) for (i in 1:16) rows[[length(rows) + 1]] <- data.frame(R = j, run = i, y = cube[(j - 1) * 16 + i, 1:3])
d <- do.call(rbind, rows)
for (col in 1:15) d[[paste0("c", col)]] <- factor(L16[d$run, col])
d$R <- factor(d$R)
d$run <- factor(d$run)
term_of <- function(sym) {
  if (nchar(sym) == 1) return(paste0("c", which(symbols == sym)))
  paste0("c", which(symbols == substr(sym, 1, 1)), ":c", which(symbols == substr(sym, 2, 2)))
}
f <- as.formula(paste0("y ~ (", paste(sapply(symbols, term_of), collapse = " + "), ") * R + Error(run/R)"))
invisible(summary(aov(f, data = d)))
t <- system.time(for (i in 1:fits) summary(aov(f, data = d)))[["elapsed"]]
cat(sprintf("R aov fit of the same model: %d fits, %.3f ms per fit\n", fits, t * 1000 / fits))
