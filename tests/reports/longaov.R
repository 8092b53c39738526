# The long CSV file of an array study read as an R user reads it and modelled with the
# strata of its runs: aov(value ~ terms + Error(run)), each control factor and the run as
# factors (an interaction given as "A:B"). Prints one line a row of each stratum's table: the stratum ("run" or "Within"),
# the term ("Residuals" the stratum's error), its degrees of freedom and sum of squares.
#   Rscript longaov.R FILE TERM...
args <- commandArgs(trailingOnly = TRUE)
d <- read.csv(args[1], fileEncoding = "UTF-8-BOM")
terms <- args[-1]
for (t in terms[!grepl(":", terms)]) d[[t]] <- factor(d[[t]])
d$run <- factor(d$run)
f <- as.formula(paste("value ~", paste(terms, collapse = " + "), "+ Error(run)"))
fit <- aov(f, data = d)
s <- summary(fit)
for (stratum in names(s)) {
  tab <- s[[stratum]][[1]]
  name <- if (grepl("Within", stratum)) "Within" else "run"
  for (i in seq_len(nrow(tab))) {
    cat(name, trimws(rownames(tab)[i]), tab[i, "Df"], sprintf("%.10f", tab[i, "Sum Sq"]), "\n")
  }
}
cat("rows", nrow(d), "\n")
