# The long CSV file of an array study read as an R user reads it and modelled with the
# strata of its runs, in the lines the README gives: read.csv, the run, the stages' units and
# each control factor's level column made factors, aov(value ~ terms + Error(ERROR)) (an
# interaction given as "A:B"; ERROR "run", or "unit1/run" for a study in two stages). Prints
# one line a row of each stratum's table: the stratum ("run", "unit1", "unit1:run",
# "Within"), the term ("Residuals" the stratum's error), its degrees of freedom and sum of
# squares; then the columns' names and the count of rows.
#   Rscript longaov.R FILE ERROR TERM...
args <- commandArgs(trailingOnly = TRUE)
terms <- args[-(1:2)]
d <- read.csv(args[1], fileEncoding = "UTF-8-BOM")
cols <- c(grep("^(run|unit[0-9]+)$", names(d), value = TRUE), terms[!grepl(":", terms)])
d[cols] <- lapply(d[cols], factor)
fit <- aov(as.formula(paste("value ~", paste(terms, collapse = " + "), "+ Error(", args[2], ")")), data = d)
s <- summary(fit)
for (stratum in names(s)) {
  tab <- s[[stratum]][[1]]
  name <- sub("^Error: ", "", stratum)
  for (i in seq_len(nrow(tab))) {
    cat(name, trimws(rownames(tab)[i]), tab[i, "Df"], sprintf("%.10f", tab[i, "Sum Sq"]), "\n")
  }
}
cat("columns", names(d), "\n")
cat("rows", nrow(d), "\n")
